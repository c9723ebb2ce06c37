/*
 * Copies text line by line, breaking each one that is too long by moving back from the width limit
 * to a blank or slash.
 */
#include "platform/message_text.h"

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool StartsCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The byte offset just past the first count characters, or npos when the line has no more.
size_t OffsetAfter(std::string_view line, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < line.size(); ++i)
    if (StartsCharacter(line[i]) && seen++ == count) return i;
  return std::string_view::npos;
}

void WrapLine(std::string_view line, size_t width, std::string& out) {
  size_t limit;
  while ((limit = OffsetAfter(line, width)) != std::string_view::npos) {
    size_t end = limit, next = limit;
    // Starts at the limit itself: with width 5, "hello world" breaks at the blank at 5. Stopping
    // above 0 keeps every piece non-empty.
    for (size_t i = limit; i > 0; --i) {
      if (line[i] == ' ') {
        end = i;
        next = i + 1;
        break;
      }
      if (line[i - 1] == '/') {
        end = next = i;
        break;
      }
    }
    out.append(line.substr(0, end));
    out += '\n';
    line.remove_prefix(next);
  }
  out.append(line);
}

} // namespace

std::string WrapMessage(std::string_view text, size_t width) {
  // A width of 0 would remove nothing per round and never end.
  if (width == 0) width = 1;
  std::string out;
  for (;;) {
    const size_t end = text.find('\n');
    WrapLine(text.substr(0, end), width, out);
    if (end == std::string_view::npos) return out;
    out += '\n';
    text.remove_prefix(end + 1);
  }
}
