#pragma once
// The model reader's errors: E3DSError with its fixed messages, and the stream, file and list
// errors that the reader lets through.

#include <cstdint>
#include <stdexcept>
#include <string>

class E3DSError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "Stream read error": the file ended before a read was complete.
class EReadError : public std::runtime_error {
public:
  EReadError() : std::runtime_error("Stream read error") {}
};

// "Cannot open file %s".
class EFOpenError : public std::runtime_error {
public:
  explicit EFOpenError(const std::string& name) : std::runtime_error("Cannot open file " + name) {}
};

// "List index out of bounds (%d)".
class EListError : public std::runtime_error {
public:
  explicit EListError(int32_t index)
      : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}
};

// String table ids of the reader's messages.
enum : int32_t {
  kErrWrongObjectType = 65280,
  kErrInvalidIndex = 65281,
  kErrNoMemory = 65307,
  kErrInvalidArgument = 65308,
  kErrInvalidChunk = 65309,
  kErrNoDatabase = 65310,
  kErrWrongDatabase = 65311,
};

// The message of a string table id (empty for an unknown id).
const char* ModelErrorMessage(int32_t id);

// The sound played before every reader error; a no-op until the program installs one.
using TModelErrorBeep = void (*)();
void SetModelErrorBeep(TModelErrorBeep beep);

// Beeps, then throws E3DSError with the message of id.
[[noreturn]] void RaiseModelError(int32_t id);
// Beeps, then throws E3DSError with the message of id formatted with one integer.
[[noreturn]] void RaiseModelErrorFmt(int32_t id, int32_t value);
