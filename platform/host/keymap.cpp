/*
 * Maps PC key names to set-1 scan codes through a fixed table, and characters to the keys that
 * type them. FindKey walks the table front to back, comparing names without regard to case, so the
 * first match wins; MakeBytes and BreakBytes turn a found key into its press and release bytes,
 * adding the E0h prefix for grey keys. TypeBytes looks a character up through the letters or
 * kCharKeys, then chains those bytes into one keystroke, inside left Shift when the character
 * needs it.
 */
#include "platform/host/keymap.h"

#include <cctype>
#include <cstring>
#include <iterator>

namespace pc {

namespace {

// Each entry is a name, its make code and whether it is grey. Names must differ regardless of
// case, because FindKey returns the first entry that matches. Codes 54h to 56h have no entry, so
// F11 follows KPPeriod.
const Key kKeys[] = {
    {"Esc", 0x01, false},
    {"1", 0x02, false},
    {"2", 0x03, false},
    {"3", 0x04, false},
    {"4", 0x05, false},
    {"5", 0x06, false},
    {"6", 0x07, false},
    {"7", 0x08, false},
    {"8", 0x09, false},
    {"9", 0x0A, false},
    {"0", 0x0B, false},
    {"Minus", 0x0C, false},
    {"Equals", 0x0D, false},
    {"Backspace", 0x0E, false},
    {"Tab", 0x0F, false},
    {"Q", 0x10, false},
    {"W", 0x11, false},
    {"E", 0x12, false},
    {"R", 0x13, false},
    {"T", 0x14, false},
    {"Y", 0x15, false},
    {"U", 0x16, false},
    {"I", 0x17, false},
    {"O", 0x18, false},
    {"P", 0x19, false},
    {"LeftBracket", 0x1A, false},
    {"RightBracket", 0x1B, false},
    {"Enter", 0x1C, false},
    {"LCtrl", 0x1D, false},
    {"A", 0x1E, false},
    {"S", 0x1F, false},
    {"D", 0x20, false},
    {"F", 0x21, false},
    {"G", 0x22, false},
    {"H", 0x23, false},
    {"J", 0x24, false},
    {"K", 0x25, false},
    {"L", 0x26, false},
    {"Semicolon", 0x27, false},
    {"Quote", 0x28, false},
    {"Backquote", 0x29, false},
    {"LShift", 0x2A, false},
    {"Backslash", 0x2B, false},
    {"Z", 0x2C, false},
    {"X", 0x2D, false},
    {"C", 0x2E, false},
    {"V", 0x2F, false},
    {"B", 0x30, false},
    {"N", 0x31, false},
    {"M", 0x32, false},
    {"Comma", 0x33, false},
    {"Period", 0x34, false},
    {"Slash", 0x35, false},
    {"RShift", 0x36, false},
    {"KPStar", 0x37, false},
    {"LAlt", 0x38, false},
    {"Space", 0x39, false},
    {"CapsLock", 0x3A, false},
    {"F1", 0x3B, false},
    {"F2", 0x3C, false},
    {"F3", 0x3D, false},
    {"F4", 0x3E, false},
    {"F5", 0x3F, false},
    {"F6", 0x40, false},
    {"F7", 0x41, false},
    {"F8", 0x42, false},
    {"F9", 0x43, false},
    {"F10", 0x44, false},
    {"NumLock", 0x45, false},
    {"ScrollLock", 0x46, false},
    {"KP7", 0x47, false},
    {"KP8", 0x48, false},
    {"KP9", 0x49, false},
    {"KPMinus", 0x4A, false},
    {"KP4", 0x4B, false},
    {"KP5", 0x4C, false},
    {"KP6", 0x4D, false},
    {"KPPlus", 0x4E, false},
    {"KP1", 0x4F, false},
    {"KP2", 0x50, false},
    {"KP3", 0x51, false},
    {"KP0", 0x52, false},
    {"KPPeriod", 0x53, false},
    {"F11", 0x57, false},
    {"F12", 0x58, false},
    // The grey keys share their codes with the keypad and are told apart by
    // the E0h prefix.
    {"KPEnter", 0x1C, true},
    {"RCtrl", 0x1D, true},
    {"KPSlash", 0x35, true},
    {"RAlt", 0x38, true},
    {"Home", 0x47, true},
    {"Up", 0x48, true},
    {"PgUp", 0x49, true},
    {"Left", 0x4B, true},
    {"Right", 0x4D, true},
    {"End", 0x4F, true},
    {"Down", 0x50, true},
    {"PgDn", 0x51, true},
    {"Insert", 0x52, true},
    {"Delete", 0x53, true},
};

bool SameName(std::string_view a, const char* b) {
  // Lengths are compared first, so "F1" never matches "F10". Each byte goes through unsigned char
  // before tolower, which the C library requires for bytes above 7Fh.
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Characters and the key that types them: unshifted, then shifted.
struct CharKey {
  char plain;
  char shifted;
  const char* key;
};
// Letters are not listed here; TypeBytes finds them by their own one-character name.
const CharKey kCharKeys[] = {
    {'1', '!', "1"},           {'2', '@', "2"},
    {'3', '#', "3"},           {'4', '$', "4"},
    {'5', '%', "5"},           {'6', '^', "6"},
    {'7', '&', "7"},           {'8', '*', "8"},
    {'9', '(', "9"},           {'0', ')', "0"},
    {'-', '_', "Minus"},       {'=', '+', "Equals"},
    {'[', '{', "LeftBracket"}, {']', '}', "RightBracket"},
    {';', ':', "Semicolon"},   {'\'', '"', "Quote"},
    {'`', '~', "Backquote"},   {'\\', '|', "Backslash"},
    {',', '<', "Comma"},       {'.', '>', "Period"},
    {'/', '?', "Slash"},       {' ', ' ', "Space"},
};

}  // namespace

const Key* FindKey(std::string_view name) {
  for (const Key& k : kKeys) {
    if (SameName(name, k.name)) return &k;
  }
  return nullptr;
}

std::vector<uint8_t> MakeBytes(const Key& key) {
  // A grey key sends its prefix first: Up gives E0h 48h.
  if (key.grey) return {0xE0, key.code};
  return {key.code};
}

std::vector<uint8_t> BreakBytes(const Key& key) {
  // Setting bit 7 makes the break code, and a grey key repeats its prefix: Up's 48h becomes E0h
  // C8h.
  const uint8_t code = static_cast<uint8_t>(key.code | 0x80);
  if (key.grey) return {0xE0, code};
  return {code};
}

std::optional<std::vector<uint8_t>> TypeBytes(char c) {
  const Key* key = nullptr;
  bool shift = false;
  // 'a' and 'A' both find key A, because the lookup ignores case; isupper alone decides whether
  // Shift is added.
  if (std::isalpha(static_cast<unsigned char>(c))) {
    key = FindKey(std::string_view(&c, 1));
    shift = std::isupper(static_cast<unsigned char>(c)) != 0;
  } else {
    for (const CharKey& ck : kCharKeys) {
      if (c == ck.plain || c == ck.shifted) {
        key = FindKey(ck.key);
        // Space lists ' ' in both forms, so it matches as plain and is never shifted; '"' matches
        // Quote's shifted form, so Shift is added.
        shift = c != ck.plain;
        break;
      }
    }
  }
  // Tab, newline and bytes above 7Fh find no key and give nothing.
  if (key == nullptr) return std::nullopt;
  // LShift is in kKeys, so the lookup cannot return null here.
  const Key& lshift = *FindKey("LShift");
  std::vector<uint8_t> bytes;
  auto append = [&bytes](const std::vector<uint8_t>& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
  };
  // The order is Shift down, key down, key up, Shift up. 'A' gives 2Ah 1Eh 9Eh AAh.
  if (shift) append(MakeBytes(lshift));
  append(MakeBytes(*key));
  append(BreakBytes(*key));
  if (shift) append(BreakBytes(lshift));
  return bytes;
}

}  // namespace pc
