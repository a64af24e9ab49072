#pragma once

#include <cstdint>

// The registry calls the engine keeps its settings with, over the user's key
// store file in the game's config folder. Each open handle works on a
// snapshot of the store taken when it was opened; each write rewrites the
// file at once.

using LONG = int32_t;
using DWORD = uint32_t;
struct RegistryKey;
using HKEY = RegistryKey *;

extern const HKEY HKEY_CURRENT_USER;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_ACCESS_DENIED = 5;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_WRITE = 0x20006;

// Opens the key below the root, creating it (and the keys above it).
LONG RegCreateKeyExA(HKEY root, const char *subKey, DWORD access, HKEY *result);
// Opens an existing key; ERROR_FILE_NOT_FOUND when there is none.
LONG RegOpenKeyExA(HKEY root, const char *subKey, DWORD access, HKEY *result);
// Sets (or replaces) a value; a REG_SZ text ends at its first zero byte.
LONG RegSetValueExA(HKEY key, const char *valueName, DWORD type,
                    const uint8_t *data, DWORD size);
LONG RegQueryInfoKeyA(HKEY key, DWORD *valueCount);
// The value at the index, in creation order. The lengths give the buffers'
// sizes and come back as the lengths used (the name's without its zero, the
// data's with a REG_SZ text's zero); a buffer too small gives
// ERROR_MORE_DATA.
LONG RegEnumValueA(HKEY key, DWORD index, char *name, DWORD *nameLength,
                   DWORD *type, uint8_t *data, DWORD *dataLength);
LONG RegCloseKey(HKEY key);
