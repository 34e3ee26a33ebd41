#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/pc.h"
#include "platform/shown_text.h"
#include "platform/stop_signals.h"
#include "platform/vga.h"

extern char** environ;

namespace pc {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerName(std::string name) {
  for (char& c : name) c = Lower(c);
  return name;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// 0 when `name` may name a file of the current directory, else the DOS error.
uint16_t CheckName(const std::string& name) {
  if (name.empty()) return kErrFileNotFound;
  if (name == "." || name == "..") return kErrPathNotFound;
  if (name.find_first_of("/\\") != std::string::npos) return kErrPathNotFound;
  return 0;
}

// DOS devices answer to their name with any extension.
bool IsNullDevice(const std::string& name) {
  return SameIgnoringCase(name.substr(0, name.find('.')), "nul");
}

enum class Want { kAny, kRegular };

bool Fits(const std::string& entry, Want want) {
  if (want == Want::kAny) return true;
  struct stat st {};
  return stat(entry.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The directory entry DOS would take for `name`: the exact name if it exists,
// else the first (in byte order, so the choice is stable) that matches
// without regard to case. Empty when there is none.
std::string FindEntry(const std::string& name, Want want) {
  struct stat st {};
  if (lstat(name.c_str(), &st) == 0 && Fits(name, want)) return name;
  std::string found;
  DIR* dir = opendir(".");
  if (dir == nullptr) return found;
  while (const dirent* e = readdir(dir)) {
    std::string entry = e->d_name;
    if (!SameIgnoringCase(entry, name) || !Fits(entry, want)) continue;
    if (found.empty() || entry < found) found = entry;
  }
  closedir(dir);
  return found;
}

bool EndsWithExe(const std::string& name) {
  return name.size() > 4 && SameIgnoringCase(name.substr(name.size() - 4), ".exe");
}

void Fail(Regs& regs, uint16_t error) {
  regs.carry = true;
  regs.ax = error;
}

void Succeed(Regs& regs, uint16_t ax) {
  regs.carry = false;
  regs.ax = ax;
}

uint16_t ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT:
      return kErrFileNotFound;
    case EMFILE:
    case ENFILE:
      return kErrTooManyOpenFiles;
    case ENOEXEC:
      return kErrInvalidFormat;
    default:
      return kErrAccessDenied;
  }
}

}  // namespace

Dos::Dos(Machine& machine) : machine_(machine) {}

Dos::~Dos() {
  for (OpenFile& f : files_) {
    if (f.used && f.fd >= 0) close(f.fd);
  }
}

void Dos::Install() {
  BuildPsp();
  machine_.SetVector(0x21, [this](Regs& r) { Int21(r); });
}

// The program segment prefix: INT 20h at offset 0 as DOS puts it, the
// environment segment at 2Ch, the command tail at 80h. The environment block
// holds "NAME=value" strings, an empty string, then a word 1 and the program's
// name, as DOS 3 and later leave it.
void Dos::BuildPsp() {
  const MachineOptions& options = machine_.options();
  for (uint32_t i = 0; i < 0x100; ++i) machine_.PokeB(kPspSegment, static_cast<uint16_t>(i), 0);
  machine_.PokeB(kPspSegment, 0x00, 0xCD);
  machine_.PokeB(kPspSegment, 0x01, 0x20);
  machine_.PokeW(kPspSegment, 0x2C, kEnvironmentSegment);

  std::string tail;
  for (const std::string& a : options.args) tail += " " + a;
  if (tail.size() > 126) tail.resize(126);
  machine_.PokeB(kPspSegment, 0x80, static_cast<uint8_t>(tail.size()));
  for (size_t i = 0; i < tail.size(); ++i) {
    machine_.PokeB(kPspSegment, static_cast<uint16_t>(0x81 + i), static_cast<uint8_t>(tail[i]));
  }
  machine_.PokeB(kPspSegment, static_cast<uint16_t>(0x81 + tail.size()), 0x0D);

  // Strings that do not fit whole are left out; room stays for the name.
  std::string name = options.program_name.substr(0, 127);
  const size_t limit = kEnvironmentBytes - (1 + 2 + name.size() + 1);
  std::string block;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const size_t len = std::strlen(*e);
    if (len == 0 || block.size() + len + 1 > limit) continue;
    block.append(*e, len);
    block.push_back('\0');
  }
  if (block.empty()) block.push_back('\0');  // an empty environment is one 0 byte
  block.push_back('\0');
  block.push_back('\1');
  block.push_back('\0');
  block += name;
  block.push_back('\0');
  for (uint32_t i = 0; i < kEnvironmentBytes; ++i) {
    const uint8_t b = i < block.size() ? static_cast<uint8_t>(block[i]) : 0;
    machine_.PokeB(kEnvironmentSegment, static_cast<uint16_t>(i), b);
  }
}

void Dos::Int21(Regs& regs) {
  switch (regs.ah()) {
    case 0x2C:
      GetTime(regs);
      break;
    case 0x3C:
      Create(regs);
      break;
    case 0x3D:
      Open(regs);
      break;
    case 0x3E:
      Close(regs);
      break;
    case 0x3F:
      Read(regs);
      break;
    case 0x40:
      Write(regs);
      break;
    case 0x42:
      Seek(regs);
      break;
    case 0x4B:
      Exec(regs);
      break;
    case 0x4C:
      throw ProgramExit{regs.al()};
    case 0x4D:
      ChildReturnCode(regs);
      break;
    case 0x62:
      regs.bx = kPspSegment;
      regs.carry = false;
      break;
    default:
      Fail(regs, kErrInvalidFunction);
      break;
  }
}

// The BIOS counts 1193182 / 65536 ticks a second since midnight.
void Dos::GetTime(Regs& regs) {
  constexpr uint64_t kTicksPerDay = 0x1800B0;
  const uint64_t ticks = machine_.state().shared().bios_ticks % kTicksPerDay;
  const uint64_t hundredths = ticks * 65536 * 100 / 1193182;
  regs.set_ch(static_cast<uint8_t>(hundredths / 360000));
  regs.set_cl(static_cast<uint8_t>(hundredths / 6000 % 60));
  regs.set_dh(static_cast<uint8_t>(hundredths / 100 % 60));
  regs.set_dl(static_cast<uint8_t>(hundredths % 100));
  regs.carry = false;
}

int Dos::FreeSlot() const {
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (!files_[i].used) return i;
  }
  return -1;
}

void Dos::Opened(Regs& regs, int slot, const OpenFile& file) {
  files_[slot] = file;
  files_[slot].used = true;
  Succeed(regs, static_cast<uint16_t>(kFirstHandle + slot));
}

Dos::OpenFile* Dos::FileFor(Regs& regs) {
  const int slot = static_cast<int>(regs.bx) - kFirstHandle;
  if (slot < 0 || slot >= kMaxOpenFiles || !files_[slot].used) {
    Fail(regs, kErrInvalidHandle);
    return nullptr;
  }
  return &files_[slot];
}

// Makes the file, or empties the one there; it is open for reading and writing.
void Dos::Create(Regs& regs) {
  const std::string name = regs.ptr != nullptr ? static_cast<const char*>(regs.ptr) : "";
  if (uint16_t e = CheckName(name)) return Fail(regs, e);
  const int slot = FreeSlot();
  if (slot < 0) return Fail(regs, kErrTooManyOpenFiles);
  OpenFile f;
  f.can_read = f.can_write = true;
  if (IsNullDevice(name)) {
    f.null_device = true;
    return Opened(regs, slot, f);
  }
  std::string entry = FindEntry(name, Want::kAny);
  if (entry.empty()) entry = name;
  // A symbolic link in the game directory is never written through: creating
  // over one fails as a write-protected file does. So does creating over
  // anything but a plain file, or over a file with a second name (a hard
  // link), which may stand anywhere on the disk. The file is emptied only
  // once the open descriptor shows what it is.
  f.fd =
      open(entry.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (f.fd < 0) return Fail(regs, ErrorFromErrno(errno));
  struct stat st {};
  if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      ftruncate(f.fd, 0) != 0) {
    close(f.fd);
    return Fail(regs, kErrAccessDenied);
  }
  created_[LowerName(entry)] = FileId{st.st_dev, st.st_ino};
  Opened(regs, slot, f);
}

void Dos::Open(Regs& regs) {
  const std::string name = regs.ptr != nullptr ? static_cast<const char*>(regs.ptr) : "";
  if (uint16_t e = CheckName(name)) return Fail(regs, e);
  const uint8_t mode = regs.al() & 0x07;  // the sharing and inheritance bits do not matter here
  if (mode > 2) return Fail(regs, kErrInvalidAccessCode);
  const int slot = FreeSlot();
  if (slot < 0) return Fail(regs, kErrTooManyOpenFiles);
  OpenFile f;
  f.can_read = mode != 1;
  f.can_write = mode != 0;
  if (IsNullDevice(name)) {
    f.null_device = true;
    return Opened(regs, slot, f);
  }
  const std::string entry = FindEntry(name, Want::kAny);
  if (entry.empty()) return Fail(regs, kErrFileNotFound);
  struct stat st {};
  if (stat(entry.c_str(), &st) != 0) return Fail(regs, kErrFileNotFound);
  if (!S_ISREG(st.st_mode)) return Fail(regs, kErrAccessDenied);
  // A file this program created is opened again only as the very file it
  // made: a link or another file put in its place since is refused, and the
  // program falls back on what it kept. What was opened decides, not what
  // the name showed a moment before.
  const auto made = created_.find(LowerName(entry));
  const bool own = made != created_.end();
  const int flags = mode == 0 ? O_RDONLY : mode == 1 ? O_WRONLY : O_RDWR;
  f.fd = open(entry.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
  if (f.fd < 0) return Fail(regs, ErrorFromErrno(errno));
  if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      (own && (st.st_dev != made->second.device || st.st_ino != made->second.inode))) {
    close(f.fd);
    return Fail(regs, kErrAccessDenied);
  }
  Opened(regs, slot, f);
}

void Dos::Close(Regs& regs) {
  OpenFile* f = FileFor(regs);
  if (f == nullptr) return;
  if (f->fd >= 0) close(f->fd);
  *f = OpenFile{};
  Succeed(regs, regs.ax);
}

void Dos::Read(Regs& regs) {
  OpenFile* f = FileFor(regs);
  if (f == nullptr) return;
  if (!f->can_read) return Fail(regs, kErrAccessDenied);
  if (f->null_device || regs.cx == 0) return Succeed(regs, 0);
  if (regs.ptr == nullptr) return Fail(regs, kErrAccessDenied);
  auto* out = static_cast<uint8_t*>(regs.ptr);
  size_t done = 0;
  while (done < regs.cx) {
    const ssize_t n = read(f->fd, out + done, regs.cx - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(regs, kErrAccessDenied);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  Succeed(regs, static_cast<uint16_t>(done));
}

void Dos::Write(Regs& regs) {
  OpenFile* f = FileFor(regs);
  if (f == nullptr) return;
  if (!f->can_write) return Fail(regs, kErrAccessDenied);
  if (f->null_device) return Succeed(regs, regs.cx);
  if (regs.cx == 0) {
    const off_t at = lseek(f->fd, 0, SEEK_CUR);
    if (at < 0 || ftruncate(f->fd, at) != 0) return Fail(regs, kErrAccessDenied);
    return Succeed(regs, 0);
  }
  if (regs.ptr == nullptr) return Fail(regs, kErrAccessDenied);
  const auto* in = static_cast<const uint8_t*>(regs.ptr);
  size_t done = 0;
  while (done < regs.cx) {
    const ssize_t n = write(f->fd, in + done, regs.cx - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done == 0) return Fail(regs, kErrAccessDenied);
  Succeed(regs, static_cast<uint16_t>(done));
}

// CX:DX is a signed offset from the origin. A position before the start of
// the file is refused rather than left for the next read to trip over.
void Dos::Seek(Regs& regs) {
  OpenFile* f = FileFor(regs);
  if (f == nullptr) return;
  const uint8_t origin = regs.al();
  if (origin > 2) return Fail(regs, kErrInvalidFunction);
  const auto offset = static_cast<int32_t>((uint32_t{regs.cx} << 16) | regs.dx);
  int64_t position = 0;
  if (!f->null_device) {
    const int64_t base = origin == 0 ? 0 : lseek(f->fd, 0, origin == 1 ? SEEK_CUR : SEEK_END);
    if (base < 0) return Fail(regs, kErrSeek);
    position = origin == 0 ? static_cast<int64_t>(static_cast<uint32_t>(offset)) : base + offset;
    if (position < 0 || position > 0xFFFFFFFFll) return Fail(regs, kErrSeek);
    if (lseek(f->fd, static_cast<off_t>(position), SEEK_SET) < 0) return Fail(regs, kErrSeek);
  }
  regs.dx = static_cast<uint16_t>(position >> 16);
  Succeed(regs, static_cast<uint16_t>(position));
}

// Fails a program start with `error`, and tells the player on stderr which
// program did not run and why: the DOS screen shows nothing of it.
void Dos::ExecFailed(Regs& regs, const std::string& name, uint16_t error, const std::string& why) {
  const std::string& self = machine_.options().program_name;
  const size_t slash = self.find_last_of('/');
  std::fprintf(stderr, "%s: %s: %s\n",
               Shown(slash == std::string::npos ? self : self.substr(slash + 1)).c_str(),
               Shown(name).c_str(), why.c_str());
  Fail(regs, error);
}

// Runs the program as a child process and waits for it. A child that a
// signal ended did not finish as a program, so it counts as one that could
// not run, unless it was the stop signal this program is ending by.
void Dos::Exec(Regs& regs) {
  if (regs.al() != 0x00 || regs.ptr == nullptr) return Fail(regs, kErrInvalidFunction);
  const auto& params = *static_cast<const ExecParams*>(regs.ptr);
  const std::string name = params.program != nullptr ? params.program : "";
  if (uint16_t e = CheckName(name))
    return ExecFailed(regs, name, e, "cannot start: not a program of this directory");
  std::string path = FindEntry(name, Want::kRegular);
  if (path.empty() && EndsWithExe(name))
    path = FindEntry(name.substr(0, name.size() - 4), Want::kRegular);
  if (path.empty()) return ExecFailed(regs, name, kErrFileNotFound, "cannot start: not found");
  if (access(path.c_str(), X_OK) != 0)
    return ExecFailed(regs, name, kErrAccessDenied, "cannot start: not executable");

  std::vector<std::string> words{path};
  if (params.args != nullptr) words.insert(words.end(), params.args->begin(), params.args->end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  std::fflush(nullptr);
  // The lines the beam has begun show video memory as it was before the child.
  machine_.vga().CatchUp(machine_.now());
  Host* host = machine_.host();
  if (host != nullptr) host->BeforeChild();
  pid_t pid = 0;
  int status = 0;
  const int spawn_error = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawn_error == 0) {
    // A stop signal goes to the child too, which ends first and cleans up.
    SetWaitedChild(pid);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    SetWaitedChild(0);
  }
  // A child that died half-way may have left the file short or garbled;
  // nothing of the mapping is touched before it is checked.
  if (!machine_.state().Recheck()) {
    std::fprintf(stderr, "%s: damaged by %s; the machine starts afresh\n",
                 Shown(machine_.state().path()).c_str(), Shown(path).c_str());
    machine_.vga().SetStartState();
  }
  // The child changed the shared video state; the VGA rereads what it keeps
  // of it in this process (modes, colours, timing).
  machine_.vga().ReloadState();
  if (host != nullptr) host->AfterChild();
  if (spawn_error != 0) {
    return ExecFailed(regs, name, ErrorFromErrno(spawn_error),
                      std::string("cannot start: ") + std::strerror(spawn_error));
  }
  // The child's machine was switched off (its window closed): so is this one.
  if (machine_.state().shared().powered_off != 0) throw PowerOff{};
  if (!WIFEXITED(status)) {
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // Ended by the stop signal this program passed on (one the child had
    // not caught yet, say): this program is stopping too, and its own line
    // is the one line for that signal.
    if (PassedOn(signal)) throw PowerOff{};
    return ExecFailed(regs, name, kErrInvalidFormat,
                      "ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
  }
  child_code_ = static_cast<uint8_t>(WEXITSTATUS(status));
  Succeed(regs, regs.ax);
}

void Dos::ChildReturnCode(Regs& regs) {
  regs.ax = child_code_;  // AH 0: the child ended normally
  regs.carry = false;
}

// ---- conveniences

namespace {
Regs Call(uint16_t ax, Regs regs = {}) {
  regs.ax = ax;
  Int(0x21, regs);
  return regs;
}
}  // namespace

int DosCreate(const char* name, uint16_t attributes) {
  Regs r;
  r.cx = attributes;
  r.ptr = const_cast<char*>(name);
  r = Call(0x3C00, r);
  return r.carry ? -r.ax : r.ax;
}

int DosOpen(const char* name, uint8_t mode) {
  Regs r;
  r.ptr = const_cast<char*>(name);
  r = Call(static_cast<uint16_t>(0x3D00 | mode), r);
  return r.carry ? -r.ax : r.ax;
}

int DosClose(uint16_t handle) {
  Regs r;
  r.bx = handle;
  r = Call(0x3E00, r);
  return r.carry ? -r.ax : 0;
}

int32_t DosRead(uint16_t handle, void* buffer, uint16_t count) {
  Regs r;
  r.bx = handle;
  r.cx = count;
  r.ptr = buffer;
  r = Call(0x3F00, r);
  return r.carry ? -int32_t{r.ax} : int32_t{r.ax};
}

int32_t DosWrite(uint16_t handle, const void* data, uint16_t count) {
  Regs r;
  r.bx = handle;
  r.cx = count;
  r.ptr = const_cast<void*>(data);
  r = Call(0x4000, r);
  return r.carry ? -int32_t{r.ax} : int32_t{r.ax};
}

int64_t DosSeek(uint16_t handle, uint8_t origin, int32_t offset) {
  Regs r;
  r.bx = handle;
  r.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
  r.dx = static_cast<uint16_t>(offset);
  r = Call(static_cast<uint16_t>(0x4200 | origin), r);
  if (r.carry) return -int64_t{r.ax};
  return (int64_t{r.dx} << 16) | r.ax;
}

DosTime DosGetTime() {
  const Regs r = Call(0x2C00);
  return DosTime{r.ch(), r.cl(), r.dh(), r.dl()};
}

int DosExec(const char* program, const std::vector<std::string>& args) {
  ExecParams params{program, &args};
  Regs r;
  r.ptr = &params;
  r = Call(0x4B00, r);
  return r.carry ? -r.ax : 0;
}

uint8_t DosChildReturnCode() { return Call(0x4D00).al(); }

void DosExit(uint8_t code) {
  Call(static_cast<uint16_t>(0x4C00 | code));
  // A hooked vector that returns: end the program all the same.
  throw ProgramExit{code};
}

uint16_t DosPspSegment() { return Call(0x6200).bx; }

namespace {
std::vector<std::string> TailWords() {
  const uint16_t psp = DosPspSegment();
  const uint8_t length = std::min<uint8_t>(PeekB(psp, 0x80), 127);
  std::vector<std::string> words;
  std::string word;
  for (uint16_t i = 0; i < length; ++i) {
    const char c = static_cast<char>(PeekB(psp, static_cast<uint16_t>(0x81 + i)));
    if (static_cast<uint8_t>(c) <= 0x20) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The program's name behind the environment strings.
std::string ProgramName() {
  const uint16_t env = PeekW(DosPspSegment(), 0x2C);
  uint32_t i = 0;
  while (i + 1 < kEnvironmentBytes && (PeekB(env, static_cast<uint16_t>(i)) != 0 ||
                                       PeekB(env, static_cast<uint16_t>(i + 1)) != 0)) {
    ++i;
  }
  i += 2;  // the two zeros
  if (i + 2 >= kEnvironmentBytes || PeekW(env, static_cast<uint16_t>(i)) == 0) return "";
  std::string name;
  for (i += 2; i < kEnvironmentBytes; ++i) {
    const uint8_t c = PeekB(env, static_cast<uint16_t>(i));
    if (c == 0) break;
    name.push_back(static_cast<char>(c));
  }
  return name;
}
}  // namespace

int ParamCount() { return static_cast<int>(TailWords().size()); }

std::string ParamStr(int i) {
  if (i == 0) return ProgramName();
  const std::vector<std::string> words = TailWords();
  if (i < 0 || i > static_cast<int>(words.size())) return "";
  return words[static_cast<size_t>(i - 1)];
}

}  // namespace pc
