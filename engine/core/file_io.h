// The engine's file calls: the DOS file services with the handle -1 for a
// file that could not be opened, so that a missing file reads as empty. Named
// apart from the platform's pc::Dos* calls, which they wrap.
#pragma once

#include <cstdint>
#include <vector>

int16_t FileOpen(const char* fileName);
int16_t FileCreate(const char* fileName);
// Returns the bytes read (0 at the end of the file or on an error).
uint16_t FileRead(int16_t handle, void* buffer, uint16_t count);
uint16_t FileWrite(int16_t handle, const void* data, uint16_t count);
// The file's bytes from its start, at most `limit` of them.
std::vector<uint8_t> FileReadAll(int16_t handle, uint32_t limit);
void FileClose(int16_t handle);
// The file's size in bytes (0 for a file that could not be opened); the
// position is left at the start.
uint32_t FileSize(int16_t handle);
// The time of day: hour, minute, second, hundredths.
void ReadTimeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths);
// Ends the program with `code` (DOS terminate); does not return.
[[noreturn]] void ExitProgram(uint8_t code);
