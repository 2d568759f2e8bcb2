/*
 * Turns the command line into an Options value and finds the data folder when none is named.
 * ParseOptions walks the arguments once, from left to right, and stops at the first mistake, which
 * it reports as text instead of printing or exiting. The two number parsers refuse anything but a
 * complete, non-negative number. When an option is repeated, the last one wins.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace house {

namespace {

// The whole text must be used up, so "12x", "" and "-3" all fail, as does a number too large for a
// long. On false the value of out may have changed and must not be used.
bool ParseLong(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// from_chars accepts "inf" and "nan" as numbers, so isfinite is needed to keep them out of the
// time limit.
bool ParseDouble(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

// The default size and furniture folder are repeated here as plain text; keep them in step with
// the values in options.h.
const char* UsageText() {
  return "usage: house [options]\n"
         "  --headless         run without a window: fixed 1/60 s frames, as fast as possible\n"
         "  --fixed-step       a window's frames count 1/60 s each, however long they take, so an input\n"
         "                     script plays as it does headless (screenshots under a slow renderer)\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds of (simulated) real time\n"
         "  --data DIR         data folder (default: the data/ folder of the checkout or install)\n"
         "  --profile DIR      folder for preferences, logs and caches\n"
         "                     (default: $XDG_DATA_HOME/house, else ~/.local/share/house)\n"
         "  --input FILE       play a script of timed input\n"
         "  --services FILE    settings of the ads, consent, analytics and remote-config stand-ins\n"
         "  --screenshot FILE  write a PNG of the last frame (window only)\n"
         "  --furniture DIR    furniture model library (default: /usr/share/sweethome3d/furniture)\n"
         "  --size WxH         window size (default 540x960)\n"
         "  --help             this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // Returns a copy that also holds the options read so far, so callers must test error before
  // using them.
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the value, whatever it looks like, and advances the loop index so
    // that it is not read again as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fixed-step") {
      o.fixedStep = true;
    } else if (arg == "--frames") {
      long n = 0;
      if (!value(v) || !ParseLong(v, n)) return fail("--frames needs a whole number of frames");
      o.frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseDouble(v, s)) return fail("--seconds needs a number of seconds");
      o.seconds = s;
    } else if (arg == "--data" || arg == "--profile" || arg == "--input" || arg == "--services" ||
               arg == "--screenshot" || arg == "--furniture") {
      if (!value(v) || v.empty()) return fail(arg + " needs a path");
      if (arg == "--data") o.data = v;
      if (arg == "--profile") o.profile = v;
      if (arg == "--input") o.input = v;
      if (arg == "--services") o.services = v;
      if (arg == "--screenshot") o.screenshot = v;
      if (arg == "--furniture") o.furniture = v;
    } else if (arg == "--size") {
      long w = 0, h = 0;
      size_t x = std::string::npos;
      // The order matters: x must be found before substr uses it. For "540x960" x is 3, which
      // gives 540 and 960. "540x" fails on the empty height and "1x2x3" on "2x3". The 64 to 8192
      // range also ensures that both casts to int fit.
      if (!value(v) || (x = v.find('x')) == std::string::npos || !ParseLong(v.substr(0, x), w) ||
          !ParseLong(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
        return fail("--size needs WxH, for example 540x960");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      return fail("unknown option '" + arg + "'");
    }
  }
  return parsed;
}

std::filesystem::path DefaultDataDir(const std::filesystem::path& executable) {
  std::error_code ec;
  std::filesystem::path dir = executable.parent_path();
  // The first existing folder wins. For /usr/bin/house that means /usr/bin/../data, then
  // /usr/share/house/data, then /usr/bin/data. A candidate that cannot be examined is passed over
  // without throwing.
  for (const auto& candidate : {dir / ".." / "data", dir / ".." / "share" / "house" / "data", dir / "data"}) {
    if (std::filesystem::is_directory(candidate, ec)) return std::filesystem::weakly_canonical(candidate, ec);
  }
  // Nothing was found: the first candidate is returned anyway, so that the caller's error message
  // has a path to name.
  return dir / ".." / "data";
}

}  // namespace house
