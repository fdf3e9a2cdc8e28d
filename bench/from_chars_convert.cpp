// The yardstick for lintaro-convert's speed: the same conversion written the
// way a careful programmer would with nothing but the standard library
// (std::from_chars to read the numbers, std::to_chars with 15 significant
// digits to write them). Lines are split on commas only, and its number text
// is to_chars' general form, so its output is close to lintaro-convert's but
// not byte for byte the same.
//   from_chars_convert [--mode=vextal|vextal3d] FILE > OUTPUT
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kSameTolerance = 1e-12;
constexpr std::size_t kBlockBytes = 1 << 20;
constexpr std::string_view kEndOfLine = "\r\n";

struct Point {
  double x = 0, y = 0, z = 0;
};

bool Differ(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) > kSameTolerance || std::fabs(a.y - b.y) > kSameTolerance ||
         std::fabs(a.z - b.z) > kSameTolerance;
}

class Output {
 public:
  Output() { text_.reserve(kBlockBytes + 4096); }

  void Text(std::string_view text) { text_.append(text); }

  void Number(double value) {
    char digits[32];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr);
  }

  void EndLine() {
    text_.append(kEndOfLine);
    if (text_.size() >= kBlockBytes) Flush();
  }

  bool Flush() {
    const bool written = std::fwrite(text_.data(), 1, text_.size(), stdout) == text_.size();
    text_.clear();
    failed_ = failed_ || !written;
    return !failed_;
  }

 private:
  std::string text_;
  bool failed_ = false;
};

class Converter {
 public:
  Converter(bool three_d, Output& output) : three_d_(three_d), output_(output) {
    output_.Text(three_d_ ? "#VAR\r\n\x81\x40n\r\n#DRAW" : "#DRAW");
    output_.EndLine();
  }

  void Line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      have_point_ = false;
      return;
    }
    double values[6] = {};
    const std::size_t count = Split(line, values);
    if (count < 2) return;
    if (three_d_) {
      Rule3D(values, count);
    } else {
      RuleVextal(values, count);
    }
  }

 private:
  // Counts every field but reads only the first six; a field that is not a
  // number reads as 0.
  static std::size_t Split(std::string_view line, double (&values)[6]) {
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
      std::size_t comma = line.find(',', start);
      if (comma == std::string_view::npos) comma = line.size();
      if (count < 6) std::from_chars(line.data() + start, line.data() + comma, values[count]);
      if (comma == line.size()) return count + 1;
      start = comma + 1;
    }
  }

  void RuleVextal(const double* v, std::size_t count) {
    Point next{v[0], v[1]};
    if (count >= 4) {
      current_ = next;
      have_point_ = true;
      next = {v[2], v[3]};
    }
    if (have_point_ && Differ(current_, next)) Write("\x81\x40LINE\x81\x40", current_, next, false);
    current_ = next;
    have_point_ = true;
  }

  void Rule3D(const double* v, std::size_t count) {
    Point next{v[0], v[1]};
    bool next_3d = count == 3;
    if (count == 3) next.z = v[2];
    if (count >= 6) {
      current_ = {v[0], v[1], v[2]};
      next = {v[3], v[4], v[5]};
      current_3d_ = next_3d = have_point_ = true;
    } else if (count >= 4) {
      current_ = {v[0], v[1]};
      next = {v[2], v[3]};
      current_3d_ = next_3d = false;
      have_point_ = true;
    }
    if (have_point_ && Differ(current_, next)) {
      const bool line_3d = current_3d_ || next_3d;
      Write(line_3d ? "\x81\x40LINE3D\x81\x40n, " : "\x81\x40LINE2D\x81\x40n, ", current_, next, line_3d);
    }
    current_ = next;
    current_3d_ = next_3d;
    have_point_ = true;
  }

  void Write(std::string_view command, const Point& from, const Point& to, bool with_z) {
    output_.Text(command);
    WritePoint(from, with_z);
    output_.Text(", ");
    WritePoint(to, with_z);
    output_.EndLine();
  }

  void WritePoint(const Point& point, bool with_z) {
    output_.Number(point.x);
    output_.Text(",");
    output_.Number(point.y);
    if (!with_z) return;
    output_.Text(",");
    output_.Number(point.z);
  }

  const bool three_d_;
  Output& output_;
  Point current_;
  bool have_point_ = false;
  bool current_3d_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "--mode=vextal3d";
  if ((argc != 2 && argc != 3) || (mode != "--mode=vextal" && mode != "--mode=vextal3d")) {
    std::fputs("Usage: from_chars_convert [--mode=vextal|vextal3d] FILE\n", stderr);
    return 2;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(argv[argc - 1], "rb"), std::fclose);
  if (!file) {
    std::perror(argv[argc - 1]);
    return 2;
  }

  Output output;
  Converter converter(mode == "--mode=vextal3d", output);
  std::vector<char> block(kBlockBytes);
  std::string carried;
  while (const std::size_t size = std::fread(block.data(), 1, block.size(), file.get())) {
    const std::string_view data(block.data(), size);
    std::size_t start = 0;
    for (std::size_t end; (end = data.find('\n', start)) != std::string_view::npos; start = end + 1) {
      if (carried.empty()) {
        converter.Line(data.substr(start, end - start));
      } else {
        carried.append(data.substr(start, end - start));
        converter.Line(carried);
        carried.clear();
      }
    }
    carried.append(data.substr(start));
  }
  if (!carried.empty()) converter.Line(carried);
  if (std::ferror(file.get())) {
    std::perror(argv[argc - 1]);
    return 2;
  }
  return output.Flush() ? 0 : 2;
}
