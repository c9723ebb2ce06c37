/*
 * Turns message ids into E3DSError exceptions, calling a replaceable beep hook just before each
 * throw. The hook is a single global shared by all callers.
 */
#include "formats3ds/errors.h"

#include <cstdio>

namespace {

void NoBeep() {}

TModelErrorBeep g_beep = NoBeep;

} // namespace

const char* ModelErrorMessage(int32_t id) {
  switch (id) {
  case kErrWrongObjectType:
    return "The Name passed to the functions exists but is not the type of object asked for.\r"
           "For example asking for a mesh object with the GetCameraByName3DS function.";
  case kErrInvalidIndex:
    return "Invalid index %d.";
  case kErrNoMemory:
    return "Not enough memory to complete operation.";
  case kErrInvalidArgument:
    return "The argument passed to the function is invalid.\r"
           "Usually caused by a nil pointer or an out of range numeric argument.";
  case kErrInvalidChunk:
    return "An invalid Chunk structure was encountered while reading\r"
           "the database. Usually caused by a corrupt database or file.";
  case kErrNoDatabase:
    return "The database passed as an argument has not be created yet.";
  case kErrWrongDatabase:
    return "The database passed as an argument is the wrong kind of\r"
           "database for this function.";
  default:
    return "";
  }
}

void SetModelErrorBeep(TModelErrorBeep beep) {
  // Null restores the no-op, so g_beep can be called without a test.
  g_beep = beep ? beep : NoBeep;
}

void RaiseModelError(int32_t id) {
  g_beep();
  throw E3DSError(ModelErrorMessage(id));
}

void RaiseModelErrorFmt(int32_t id, int32_t value) {
  char text[256];
  // Index 7 gives "Invalid index 7."; a message without %d ignores the value. Longer text is cut
  // to 255 characters, and the exception keeps its own copy of the buffer.
  std::snprintf(text, sizeof text, ModelErrorMessage(id), static_cast<int>(value));
  g_beep();
  throw E3DSError(text);
}
