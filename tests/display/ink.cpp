/*
 * Turns the difference between two drawings of a frame into a mask with one flag per pixel, then
 * reduces it to boxes. The single box and the groups both begin with that mask and grow their
 * boxes one ink pixel at a time. Grouping also widens the mask in two passes, so that a flood fill
 * can cross gaps between letters. The search for a letter's foot takes a finished mask and box
 * from its caller.
 */
#include "ink.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// Marks every pixel within radius of a marked one along rows (dx 1) or columns (dx 0).
std::vector<bool> Spread(const std::vector<bool>& mask, int width, int height, int radius,
                         bool alongRows) {
  std::vector<bool> out(mask.size());
  const int length = alongRows ? width : height, lines = alongRows ? height : width;
  for (int line = 0; line < lines; ++line) {
    auto at = [&](int i) {
      return alongRows ? static_cast<size_t>(line) * width + i
                       : static_cast<size_t>(i) * width + line;
    };
    // Starting this far back keeps the line's start unmarked until a mark is met: with radius 2,
    // last is -3 and place 0 is 3 away. The backward pass mirrors this at the far end.
    int last = -1 - radius; // the last marked place seen
    for (int i = 0; i < length; ++i) {
      if (mask[at(i)]) last = i;
      if (i - last <= radius) out[at(i)] = true;
    }
    last = length + radius;
    for (int i = length - 1; i >= 0; --i) {
      if (mask[at(i)]) last = i;
      if (last - i <= radius) out[at(i)] = true;
    }
  }
  return out;
}

void Extend(TInkBox& box, int x, int y) {
  // The first pixel sets all four sides; growing from the default zeros would pin Left and Top to
  // 0.
  if (box.Pixels == 0) box = {x, y, x, y, 0};
  box.Left = std::min(box.Left, x);
  box.Right = std::max(box.Right, x);
  box.Top = std::min(box.Top, y);
  box.Bottom = std::max(box.Bottom, y);
  ++box.Pixels;
}

} // namespace

std::vector<bool> InkMask(const TBmpPicture& with, const TBmpPicture& without, int threshold) {
  std::vector<bool> mask(static_cast<size_t>(with.Width) * with.Height);
  // Pictures with unequal amounts of pixel data yield a mask without ink, hence a box with Pixels
  // 0 or no groups.
  if (with.Pixels.size() != without.Pixels.size()) return mask;
  for (size_t i = 0; i < mask.size(); ++i)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(with.Pixels[3 * i + c] - without.Pixels[3 * i + c]) > threshold) mask[i] = true;
  return mask;
}

TInkBox InkBox(const TBmpPicture& with, const TBmpPicture& without, int threshold) {
  const std::vector<bool> mask = InkMask(with, without, threshold);
  TInkBox box;
  for (int y = 0; y < with.Height; ++y)
    for (int x = 0; x < with.Width; ++x)
      if (mask[static_cast<size_t>(y) * with.Width + x]) Extend(box, x, y);
  return box;
}

int FirstLetterFoot(const std::vector<bool>& mask, int width, const TInkBox& box) {
  constexpr int kLetterPixels = 10; // less is a speck of a letter's edge, not a letter
  std::vector<bool> seen(mask.size());
  auto ink = [&](int x, int y) {
    return x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom &&
           mask[static_cast<size_t>(y) * width + x];
  };
  // Going column by column from the left makes the first large enough shape the leftmost letter;
  // smaller specks stay marked as seen and are passed over.
  for (int x0 = box.Left; x0 <= box.Right; ++x0)
    for (int y0 = box.Top; y0 <= box.Bottom; ++y0) {
      if (!ink(x0, y0) || seen[static_cast<size_t>(y0) * width + x0]) continue;
      // The letter through its touching pixels.
      int pixels = 0, foot = y0;
      std::vector<std::pair<int, int>> todo = {{x0, y0}};
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        // A pixel can be queued by several neighbours before its turn, so it is checked here to be
        // counted once.
        if (!ink(x, y) || seen[static_cast<size_t>(y) * width + x]) continue;
        seen[static_cast<size_t>(y) * width + x] = true;
        ++pixels;
        foot = std::max(foot, y);
        todo.insert(todo.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
      }
      if (pixels >= kLetterPixels) return foot;
    }
  return box.Bottom;
}

std::vector<TInkBox> InkGroups(const TBmpPicture& with, const TBmpPicture& without, int threshold,
                               int joinX, int joinY) {
  const int w = with.Width, h = with.Height;
  const std::vector<bool> mask = InkMask(with, without, threshold);
  // Half the joining distance from each side closes every gap up to it.
  const std::vector<bool> joined =
      Spread(Spread(mask, w, h, (joinX + 1) / 2, true), w, h, (joinY + 1) / 2, false);
  // Ink at x 10 and 14 with joinX 4 spreads by 2 to 8..12 and 12..16, which meet, so one fill
  // reaches both.
  std::vector<int> group(mask.size(), -1);
  std::vector<TInkBox> boxes;
  std::vector<size_t> todo;
  for (size_t start = 0; start < mask.size(); ++start) {
    if (!mask[start] || group[start] >= 0) continue;
    const int id = static_cast<int>(boxes.size());
    boxes.emplace_back();
    group[start] = id;
    todo.push_back(start);
    while (!todo.empty()) {
      const size_t i = todo.back();
      todo.pop_back();
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      // Only real ink grows the box, which stays 10..14 there rather than 8..16.
      if (mask[i]) Extend(boxes[static_cast<size_t>(id)], x, y);
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        // Without the column check, x - 1 at a row's start would index the end of the row above.
        if (n[0] < 0 || n[0] >= w || n[1] < 0 || n[1] >= h) continue;
        const size_t j = static_cast<size_t>(n[1]) * w + n[0];
        if (!joined[j] || group[j] >= 0) continue;
        group[j] = id;
        todo.push_back(j);
      }
    }
  }
  std::sort(boxes.begin(), boxes.end(), [](const TInkBox& a, const TInkBox& b) {
    return std::tie(a.Top, a.Left) < std::tie(b.Top, b.Left);
  });
  return boxes;
}
