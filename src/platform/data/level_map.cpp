/*
 * Turns the text of a level map into a LevelMap, or into one error that says where it stands and
 * what was expected there. parseLevelMap walks the lines with a section state: header, then the
 * grid, house and heights blocks, then the legend. Block rows are taken character by character,
 * while header and legend lines are split by tokenize, and legend entries also pass checkEntry.
 * After the last line the rows are padded to one width, the houses are stamped onto them and the
 * finished plot is checked. The first failure ends the parse.
 */
#include "platform/data/level_map.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::string place(const std::string& file, int line, int column) {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

// The helpers report a column and a message; parseLevelMap adds the file and line by passing both
// to its fail lambda.
struct LineError {
  int column = 1;
  std::string message;
};

// Splits a header or legend line into words; '#' after a blank starts a comment; "texts"
// may hold blanks (\" and \\ inside them). A word "key=value" keeps its parts together.
bool tokenize(const std::string& s, int line, std::vector<LevelMapToken>& out,
              std::vector<size_t>& quoteAt, LineError& err) {
  // quoteAt runs parallel to out and holds the offset in the word's text where its first quoted
  // part begins, or npos. It counts in the finished text, without quote marks, so it can be
  // compared with the position of an '='. For text="a=b" the stored text is text=a=b, with the
  // first '=' at 4 and the quote at 5.
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word would start, so a '#' inside a word survives: wall=#a0b0c0 stays
    // whole.
    if (s[i] == '#') break;
    LevelMapToken t;
    t.line = line;
    t.column = static_cast<int>(i) + 1;
    bool closedQuote = true;
    size_t firstQuote = std::string::npos;
    // A word ends at a blank outside quotes. Blanks inside quotes are consumed by the inner loop,
    // which makes "red door" one word.
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') {
      if (s[i] == '"') {
        size_t open = i++;
        if (firstQuote == std::string::npos) firstQuote = t.text.size();
        closedQuote = false;
        t.quoted = true;
        while (i < s.size()) {
          // The backslash is dropped only before a quote or another backslash; before any other
          // character both are kept.
          if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            t.text += s[i + 1];
            i += 2;
          } else if (s[i] == '"') {
            ++i;
            closedQuote = true;
            break;
          } else {
            t.text += s[i++];
          }
        }
        // A quoted text cannot run on to the next line. The error points at the opening quote,
        // since the end of the line would not show which one was left open.
        if (!closedQuote) {
          err = {static_cast<int>(open) + 1, "expected a closing quote"};
          return false;
        }
      } else {
        t.text += s[i++];
      }
    }
    out.push_back(std::move(t));
    quoteAt.push_back(firstQuote);
  }
  return true;
}

// The whole string must be the number. from_chars stops at the first character it cannot use, so
// "3m" fails because p is short of the end, although out already holds 3. A leading blank or '+'
// fails too.
bool readFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Follows the same whole-string rule: "2.5" stops at the point and fails. A number too large for
// an int fails through ec and leaves out as it was.
bool readInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

struct KindWord {
  const char* word;
  LevelMapKind kind;
};
// The error text for an unknown kind in parseLevelMap spells these words out by hand, so a new
// kind has to be added there too, and to the switch in checkEntry if it needs arguments.
constexpr KindWord kKinds[] = {{"loot", LevelMapKind::Loot},   {"lock", LevelMapKind::Lock},
                               {"guard", LevelMapKind::Guard}, {"alarm", LevelMapKind::Alarm},
                               {"hint", LevelMapKind::Hint},   {"near", LevelMapKind::Near},
                               {"prop", LevelMapKind::Prop},   {"template", LevelMapKind::Template},
                               {"route", LevelMapKind::Route}};

bool oneOf(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s == w) return true;
  return false;
}

// What each kind needs, checked where the entry is written.
bool checkEntry(const LevelMapLegend& e, LineError& err) {
  // positional() skips key=value arguments, so the name may stand before or after them.
  const LevelMapArg* first = e.positional(0);
  // Returns false so a case can return it directly. The error marks the last argument written, or
  // the entry itself when it has none, which is where the missing word would follow.
  auto need = [&](const char* what) {
    err = {e.args.empty() ? e.column : e.args.back().column, std::string("expected ") + what};
    return false;
  };
  switch (e.kind) {
    case LevelMapKind::Loot:
      if (!first) return need("the item's name after \"loot\"");
      break;
    case LevelMapKind::Lock:
      if (!first) return need("the lock's overlay template after \"lock\" (e.g. lock_pin)");
      break;
    case LevelMapKind::Guard:
      if (!first) return need("the guard's template after \"guard\" (e.g. guard_chaser)");
      break;
    case LevelMapKind::Template:
      if (!first) return need("a template name after \"template\"");
      break;
    case LevelMapKind::Alarm: {
      if (!first || !oneOf(first->value.text, {"Player", "AI", "Arrive"})) {
        err = {first ? first->column : e.column, "expected the alarm state Player, AI or Arrive"};
        return false;
      }
      // Only the form is checked here. Whether the letter names a guard is checked after the last
      // line, because the guard's entry may come later in the legend than the alarm.
      const LevelMapArg* g = e.named("guard");
      if (!g || g->value.text.size() != 1) {
        err = {g ? g->column : e.column, "expected guard=X naming the guard's letter"};
        return false;
      }
      break;
    }
    case LevelMapKind::Hint:
      if (!first || !oneOf(first->value.text, {"Crouch", "Hint", "h2", "h3"})) {
        err = {first ? first->column : e.column, "expected the hint kind Crouch, Hint, h2 or h3"};
        return false;
      }
      if (first->value.text == "Crouch" && !e.positional(1))
        return need("the hint line in quotes after \"Crouch\"");
      break;
    case LevelMapKind::Route: {
      // A point of a guard's round: the round's name, then how long the guard waits there
      // and whether it looks about while it waits.
      if (!first) return need("the round's name in quotes after \"route\"");
      // Both wait and look may be left out. The number is parsed only to check it; the entry keeps
      // the text as written.
      float wait = 0;
      if (const LevelMapArg* w = e.named("wait");
          w && (!readFloat(w->value.text, wait) || wait < 0)) {
        err = {w->column, "expected wait= a number of seconds, 0 or more"};
        return false;
      }
      if (const LevelMapArg* l = e.named("look"); l && !oneOf(l->value.text, {"yes", "no"})) {
        err = {l->column, "expected look=yes or look=no"};
        return false;
      }
      break;
    }
    case LevelMapKind::Near:
    case LevelMapKind::Prop:
      break;
  }
  // Reached by every kind that passed the switch. Keys other than these three are not examined
  // here, and the values stay text.
  for (const auto& a : e.args) {
    if (a.key.empty()) continue;
    float f = 0;
    if (oneOf(a.key, {"height", "size", "yaw"}) && !readFloat(a.value.text, f)) {
      err = {a.column, "expected a number for " + a.key};
      return false;
    }
  }
  return true;
}

}  // namespace

// The index counts down only on arguments without a key, because && tests the key first. With
// Crouch, height=1, "Press C", positional(1) drops to 0 at Crouch, passes over height and returns
// "Press C".
const LevelMapArg* LevelMapLegend::positional(size_t index) const {
  for (const auto& a : args)
    if (a.key.empty() && index-- == 0) return &a;
  return nullptr;
}

// The first match wins when a key is repeated. Positional arguments have an empty key, so an empty
// name would find the first of those.
const LevelMapArg* LevelMapLegend::named(const std::string& key) const {
  for (const auto& a : args)
    if (a.key == key) return &a;
  return nullptr;
}

std::string LevelMap::where(int row, int col) const {
  if (int h = houseAt(row, col); h >= 0) {
    const LevelMapHouse& house = houses[static_cast<size_t>(h)];
    return place(file, house.firstRowLine + row - house.row, col - house.col + 1);
  }
  return place(file, gridLine + row, col + 1);
}

// These characters need no legend entry and the legend may not redefine them. The legend's error
// message lists them by hand, so the two must change together.
bool isFixedLevelMapCell(char c) {
  switch (c) {
    case '#':
    case '.':
    case ',':
    case ' ':
    case 'S':
    case 'E':
    case 'W':
    case '_':
    case '=':
    case '@':
      return true;
    default:
      return false;
  }
}

// Test ok before using the map: after a failure it holds whatever had been read up to that point.
LevelMapParse parseLevelMap(const std::string& text, const std::string& fileName) {
  LevelMapParse r;
  LevelMap& m = r.map;
  m.file = fileName;
  // Fills in the result and returns a copy of it, so "return fail(...)" ends the parse with that
  // error.
  auto fail = [&](int line, int column, const std::string& message) {
    r.ok = false;
    r.error = place(fileName, line, column) + message;
    return r;
  };

  std::vector<std::string> lines;
  {
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
      // Text with CRLF line ends would otherwise leave a '\r' on each row, which the
      // printable-character checks of the blocks reject.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
  }

  enum class Section { Header, Grid, Heights, Legend, House } section = Section::Header;
  bool sawGrid = false, sawTime = false, sawMission = false, sawHeights = false;
  // Rows wait here because a house can be stamped only once the grid has its final width. Entry i
  // belongs to m.houses[i]; both lists grow together, so back() is the house being read.
  std::vector<std::vector<std::string>> houseRows;  // each house's block, as written
  // Line numbers start at 1, so gridEndLine == 0 means the grid has not been closed yet.
  int gridEndLine = 0, heightsLine = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::string& s = lines[li];
    int line = static_cast<int>(li) + 1;

    // The block sections come before tokenize because their lines are raw cells: a '#' is a cell
    // there, not a comment, and an empty line counts as a row.
    if (section == Section::Heights) {
      std::string trimmed = s;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      // Trailing blanks are ignored for this test only; the row itself is stored with them. A
      // blank before "end" makes the line an ordinary row.
      if (trimmed == "end") {
        if (m.heights.size() != m.rows.size())
          return fail(line, 1,
                      "expected " + std::to_string(m.rows.size()) +
                          " rows of heights, one per grid row; got " +
                          std::to_string(m.heights.size()));
        section = Section::Header;
        continue;
      }
      if (m.heights.size() == m.rows.size())
        return fail(line, 1, "expected \"end\": the heights have as many rows as the grid");
      std::string row;
      for (size_t c = 0; c < s.size(); ++c) {
        char ch = s[c];
        // Both stand for floor height 0, so "1. 2" is stored as "1002".
        if (ch == ' ' || ch == '.') ch = '0';
        if (ch < '0' || ch > '9')
          return fail(line, static_cast<int>(c) + 1,
                      "expected a digit, '.' or a blank (the floor's height in steps)");
        row += ch;
      }
      m.heights.push_back(std::move(row));
      continue;
    }

    if (section == Section::House) {
      std::string trimmed = s;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      if (trimmed == "end") {
        if (houseRows.back().empty())
          return fail(line, 1, "expected at least one row of the house before \"end\"");
        section = Section::Header;
        continue;
      }
      for (size_t c = 0; c < s.size(); ++c)
        if (s[c] == '\t' || static_cast<unsigned char>(s[c]) < 32 ||
            static_cast<unsigned char>(s[c]) > 126)
          return fail(line, static_cast<int>(c) + 1,
                      "expected a printable character (one cell each; no tabs)");
      // Set at the first row, not at the "house" line, because where() and the stamping errors
      // count rows from here.
      if (houseRows.back().empty()) m.houses.back().firstRowLine = line;
      houseRows.back().push_back(s);
      continue;
    }

    if (section == Section::Grid) {
      std::string trimmed = s;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      if (trimmed == "end") {
        if (m.rows.empty()) return fail(line, 1, "expected at least one grid row before \"end\"");
        section = Section::Header;
        gridEndLine = line;
        continue;
      }
      for (size_t c = 0; c < s.size(); ++c)
        if (s[c] == '\t' || static_cast<unsigned char>(s[c]) < 32 ||
            static_cast<unsigned char>(s[c]) > 126)
          return fail(line, static_cast<int>(c) + 1,
                      "expected a printable character (one cell each; no tabs)");
      if (m.rows.empty()) m.gridLine = line;
      m.rows.push_back(s);
      continue;
    }

    std::vector<LevelMapToken> tokens;
    std::vector<size_t> quoteAt;
    LineError err;
    if (!tokenize(s, line, tokens, quoteAt, err)) return fail(line, err.column, err.message);
    // Empty and comment-only lines are skipped in the header and legend alone; inside a block they
    // never get this far.
    if (tokens.empty()) continue;

    if (section == Section::Legend) {
      // X = kind args…
      const LevelMapToken& sym = tokens[0];
      // The '=' has to be a word of its own: "G = guard" splits into three words, while "G=guard"
      // is a single word and fails. The symbol is one byte, so a multi-byte character fails as
      // well.
      if (sym.quoted || sym.text.size() != 1 || tokens.size() < 2 || tokens[1].text != "=" ||
          tokens[1].quoted)
        return fail(line, sym.column,
                    "expected a legend entry \"X = kind …\" (one character, then =)");
      char c = sym.text[0];
      if (isFixedLevelMapCell(c))
        return fail(line, sym.column,
                    std::string("expected a letter of the map's own; '") + c +
                        "' is a fixed cell (# . , = S E W _ @ and blank)");
      if (m.legend.count(c))
        return fail(line, sym.column,
                    std::string("expected one entry per letter; '") + c +
                        "' is already defined on line " + std::to_string(m.legend[c].line));
      if (tokens.size() < 3) return fail(line, tokens[1].column + 1, "expected a kind after '='");
      LevelMapLegend e;
      e.symbol = c;
      e.line = line;
      e.column = sym.column;
      e.kindWord = tokens[2].text;
      bool known = false;
      for (const auto& k : kKinds)
        if (e.kindWord == k.word) {
          e.kind = k.kind;
          known = true;
        }
      if (!known || tokens[2].quoted)
        return fail(
            line, tokens[2].column,
            "expected a kind: loot, lock, guard, alarm, hint, near, prop, template or route");
      for (size_t i = 3; i < tokens.size(); ++i) {
        LevelMapArg a;
        a.column = tokens[i].column;
        a.value = tokens[i];
        // key=value, where the value may be a "quoted text"; the '=' must come before a quote.
        size_t eq = tokens[i].text.find('=');
        // An '=' counts as the separator only before the quoted part. "a=b" in quotes has its
        // quote at 0 and stays positional; a word without quotes has npos, so its first '=' splits
        // it.
        if (eq != std::string::npos && eq < quoteAt[i]) {
          a.key = tokens[i].text.substr(0, eq);
          a.value.text = tokens[i].text.substr(eq + 1);
          a.value.column = tokens[i].column + static_cast<int>(eq) + 1;
          if (a.key.empty()) return fail(line, tokens[i].column, "expected a name before '='");
          // An empty value is accepted when it was written as "", since the quotes show that it is
          // meant.
          if (a.value.text.empty() && !tokens[i].quoted)
            return fail(line, a.value.column, "expected a value after '='");
        }
        e.args.push_back(std::move(a));
      }
      if (!checkEntry(e, err)) return fail(line, err.column, err.message);
      m.legend[c] = std::move(e);
      continue;
    }

    // Header.
    const std::string& key = tokens[0].text;
    if (key == "grid" && tokens.size() == 1) {
      if (sawGrid) return fail(line, tokens[0].column, "expected one grid per map");
      sawGrid = true;
      section = Section::Grid;
      continue;
    }
    // The heights need a closed grid because their row count is compared with the grid's while
    // they are read.
    if (key == "heights" && tokens.size() == 1) {
      if (!sawGrid || gridEndLine == 0 || section != Section::Header)
        return fail(line, tokens[0].column,
                    "expected the grid (\"grid\" … \"end\") before the heights");
      if (sawHeights) return fail(line, tokens[0].column, "expected one heights block per map");
      sawHeights = true;
      heightsLine = line;
      section = Section::Heights;
      continue;
    }
    if (key == "house" && section == Section::Header) {
      if (!sawGrid || gridEndLine == 0)
        return fail(line, tokens[0].column,
                    "expected the grid (\"grid\" … \"end\") before the houses");
      if (tokens.size() < 4 || !tokens[1].quoted)
        return fail(line, tokens.size() < 2 ? static_cast<int>(s.size()) + 1 : tokens[1].column,
                    "expected house \"NAME\" ROW COLUMN (where its top-left cell goes)");
      LevelMapHouse h;
      h.name = tokens[1].text;
      h.line = line;
      h.column = tokens[0].column;
      if (h.name.empty()) return fail(line, tokens[1].column, "expected the house's name");
      for (const LevelMapHouse& other : m.houses)
        if (other.name == h.name)
          return fail(line, tokens[1].column,
                      "expected a name of its own; \"" + h.name + "\" is the house on line " +
                          std::to_string(other.line));
      if (!readInt(tokens[2].text, h.row) || h.row < 1)
        return fail(line, tokens[2].column,
                    "expected the grid row of its top-left cell (1 or more)");
      if (!readInt(tokens[3].text, h.col) || h.col < 1)
        return fail(line, tokens[3].column,
                    "expected the grid column of its top-left cell (1 or more)");
      // The file counts rows and columns from 1, the map from 0: house "A" 3 5 puts the top-left
      // cell at row 2, column 4.
      --h.row;
      --h.col;
      for (size_t i = 4; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        size_t eq = t.find('=');
        std::string k = eq == std::string::npos ? t : t.substr(0, eq);
        std::string v = eq == std::string::npos ? "" : t.substr(eq + 1);
        if (k != "wall" && k != "floor")
          return fail(line, tokens[i].column, "expected wall=#rrggbb or floor=#rrggbb");
        bool colour = v.size() == 7 && v[0] == '#' &&
                      v.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        // Without an '=' eq is npos, which becomes -1 in the cast, so the column falls on the word
        // itself. With wall=red it falls on the value, five characters further on.
        if (!colour)
          return fail(line, tokens[i].column + static_cast<int>(eq) + 1,
                      "expected a colour #rrggbb after " + k + "=");
        (k == "wall" ? h.wallColor : h.floorColor) = v;
      }
      m.houses.push_back(std::move(h));
      houseRows.emplace_back();
      section = Section::House;
      continue;
    }
    if (key == "legend" && tokens.size() == 1) {
      if (!sawGrid || gridEndLine == 0)
        return fail(line, tokens[0].column,
                    "expected the grid (\"grid\" … \"end\") before the legend");
      // The legend has no "end": it takes each later line as an entry, so houses and heights have
      // to stand before it.
      section = Section::Legend;
      continue;
    }
    if (sawGrid)
      return fail(line, tokens[0].column,
                  "expected \"legend\" after the grid (header lines come first)");
    // A header line is exactly a key and one value, so a title with blanks must be quoted.
    if (tokens.size() != 2)
      return fail(line, tokens.size() < 2 ? static_cast<int>(s.size()) + 1 : tokens[2].column,
                  "expected one value after \"" + key + "\"");
    const LevelMapToken& v = tokens[1];
    // Negative numbers are refused, so -1 in m.mission can only come from the bare word none. The
    // check for a missing time relies on that.
    if (key == "mission") {
      if (v.text == "none" && !v.quoted)
        m.mission = -1;  // a neighbourhood, no career mission
      else if (!readInt(v.text, m.mission) || m.mission < 0)
        return fail(line, v.column, "expected the mission number (0 or more) or none");
      sawMission = true;
    } else if (key == "title") {
      m.title = v.text;
    } else if (key == "time") {
      if (!readFloat(v.text, m.timeAllowed) || m.timeAllowed <= 0)
        return fail(line, v.column, "expected the time allowed in seconds (more than 0)");
      sawTime = true;
    } else if (key == "cell") {
      if (!readFloat(v.text, m.cellSize) || m.cellSize < 0.5f || m.cellSize > 10)
        return fail(line, v.column, "expected the cell size in metres (0.5 to 10)");
    } else if (key == "wall") {
      if (!readFloat(v.text, m.wallHeight) || m.wallHeight < 1 || m.wallHeight > 20)
        return fail(line, v.column, "expected the wall height in metres (1 to 20)");
    } else if (key == "outdoor") {
      if (v.text == "yes")
        m.outdoor = true;
      else if (v.text == "no")
        m.outdoor = false;
      else
        return fail(line, v.column, "expected yes or no");
    } else if (key == "step") {
      if (!readFloat(v.text, m.stepHeight) || m.stepHeight < 0.05f || m.stepHeight > 0.3f)
        return fail(line, v.column, "expected the height of a step in metres (0.05 to 0.3)");
    } else if (key == "facing") {
      if (!readFloat(v.text, m.facing))
        return fail(line, v.column, "expected the start's yaw in degrees");
    } else if (key == "light") {
      if (v.text == "day" && !v.quoted)
        m.night = false;
      else if (v.text == "night" && !v.quoted)
        m.night = true;
      else
        return fail(line, v.column, "expected day or night");
    } else {
      return fail(
          line, tokens[0].column,
          "expected a header key: mission, title, time, cell, wall, outdoor, facing, step, light, "
          "grid (and after the grid: house, heights, legend)");
    }
  }

  int lastLine = static_cast<int>(lines.size()) + 1;
  if (section == Section::Grid) return fail(lastLine, 1, "expected \"end\" closing the grid");
  if (section == Section::Heights) return fail(lastLine, 1, "expected \"end\" closing the heights");
  if (section == Section::House) return fail(lastLine, 1, "expected \"end\" closing the house");
  if (!sawGrid) return fail(lastLine, 1, "expected a grid (\"grid\", its rows, \"end\")");
  if (!sawMission) return fail(1, 1, "expected a \"mission N\" header line");
  // A map with mission none may leave out its time.
  if (!sawTime && m.mission >= 0) return fail(1, 1, "expected a \"time SECONDS\" header line");

  size_t width = 0;
  for (auto& row : m.rows) width = std::max(width, row.size());
  // From here all rows have the same length, so cells can be indexed up to width without looking
  // at each row's own size.
  for (auto& row : m.rows) row.resize(width, ' ');

  // A '@' belongs to a house: the grid itself has none.
  for (int rr = 0; rr < m.height(); ++rr)
    if (size_t at = m.rows[rr].find('@'); at != std::string::npos)
      return fail(m.gridLine + rr, static_cast<int>(at) + 1,
                  "expected '@' only in a house block (where travel to it arrives)");
  // Houses go on the plot; blanks keep the plot's cells.
  m.owners.assign(width * m.rows.size(), -1);
  for (size_t hi = 0; hi < m.houses.size(); ++hi) {
    LevelMapHouse& h = m.houses[hi];
    const auto& block = houseRows[hi];
    h.rows = static_cast<int>(block.size());
    // The house is as wide as its longest row, trailing blanks included.
    for (const auto& row : block) h.cols = std::max(h.cols, static_cast<int>(row.size()));
    // Must come before the stamping, which indexes rows and owners without a bounds check.
    if (h.row + h.rows > m.height() || h.col + h.cols > m.width())
      return fail(h.line, h.column,
                  "expected the house to fit in the grid (" + std::to_string(m.width()) +
                      " columns, " + std::to_string(m.height()) + " rows); it is " +
                      std::to_string(h.cols) + " by " + std::to_string(h.rows) + " from row " +
                      std::to_string(h.row + 1) + ", column " + std::to_string(h.col + 1));
    for (int br = 0; br < h.rows; ++br)
      for (int bc = 0; bc < static_cast<int>(block[br].size()); ++bc) {
        char ch = block[br][bc];
        if (ch == ' ') continue;
        int gr = h.row + br, gc = h.col + bc;
        // owners lies row by row and holds an index into m.houses, or -1 for no house. With a
        // width of 20, row 3, column 5 is entry 65.
        int& owner = m.owners[static_cast<size_t>(gr) * width + gc];
        // Blanks claim nothing, so the rectangles of two houses may overlap as long as no cell is
        // written by both.
        if (owner >= 0)
          return fail(h.firstRowLine + br, bc + 1,
                      "expected houses apart; this cell is also \"" +
                          m.houses[static_cast<size_t>(owner)].name + "\"'s (line " +
                          std::to_string(m.houses[static_cast<size_t>(owner)].line) + ")");
        // Set before the '@' test so that the arrival cell belongs to the house too, although its
        // ground is kept.
        owner = static_cast<int>(hi);
        if (ch == '@') {
          // No other house can have written this cell, because the owner test above would have
          // failed, so this is still the grid's own character.
          char ground = m.rows[gr][gc];
          if (ground != ',' && ground != '.' && ground != '=')
            return fail(h.firstRowLine + br, bc + 1,
                        "expected '@' on ground of the grid (',', '.' or '=')");
          if (h.arrivalRow >= 0)
            return fail(h.firstRowLine + br, bc + 1, "expected one '@' per house");
          h.arrivalRow = gr;
          h.arrivalCol = gc;
          // Skips the write below: the plot keeps its ground and no '@' reaches m.rows.
          continue;
        }
        m.rows[gr][gc] = ch;
      }
  }
  for (size_t r = 0; r < m.heights.size(); ++r) {
    // Reported on the row's own line, as the rows start right below "heights". Shorter rows are
    // filled with height 0.
    if (m.heights[r].size() > width)
      return fail(heightsLine + 1 + static_cast<int>(r), static_cast<int>(width) + 1,
                  "expected the heights no wider than the grid");
    m.heights[r].resize(width, '0');
  }

  // Counted after the houses are stamped, so an 'S' or 'E' inside a house counts and one covered
  // by a house does not.
  int starts = 0, exits = 0;
  for (int rr = 0; rr < m.height(); ++rr)
    for (int cc = 0; cc < m.width(); ++cc) {
      char ch = m.rows[rr][cc];
      auto cellFail = [&](const std::string& message) {
        // Works like fail, but takes the position from where(), so a cell that came from a house
        // is reported in that house's block.
        r.ok = false;
        r.error = m.where(rr, cc) + message;
        return r;
      };
      if (ch == 'S' && ++starts > 1)
        return cellFail("expected one start 'S'; this is a second one");
      if (ch == 'E') ++exits;
      if (!isFixedLevelMapCell(ch) && !m.legend.count(ch))
        return cellFail(std::string("expected a legend entry for '") + ch + "'");
      // The outer ring must be closed so nobody walks off the level's floor.
      bool edge = rr == 0 || cc == 0 || rr == m.height() - 1 || cc == m.width() - 1;
      // This also keeps 'S', 'E' and legend letters off the outer ring.
      if (edge && ch != '#' && ch != ' ' && ch != 'W')
        return cellFail("expected a wall, a window or nothing at the edge of the grid");
    }
  if (starts == 0) return fail(m.gridLine, 1, "expected a start 'S' in the grid");
  if (exits == 0) return fail(m.gridLine, 1, "expected an exit 'E' in the grid");
  for (const auto& [c, e] : m.legend)
    if (e.kind == LevelMapKind::Alarm) {
      // Cannot be null, and its text is one character long: checkEntry refused the alarm entry
      // otherwise.
      const LevelMapArg* g = e.named("guard");
      auto it = m.legend.find(g->value.text[0]);
      if (it == m.legend.end() || it->second.kind != LevelMapKind::Guard)
        return fail(e.line, g->column, "expected guard= to name a guard's letter of this legend");
    }
  r.ok = true;
  return r;
}

LevelMapParse loadLevelMap(const std::filesystem::path& file) {
  // Binary mode hands over the bytes as they are; the parser removes any '\r' itself. Errors of a
  // readable file carry only its name, while an unreadable one is reported with the path as given.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LevelMapParse r;
    r.error = file.string() + ":1:1: expected a readable map file";
    return r;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return parseLevelMap(ss.str(), file.filename().string());
}

}  // namespace engine
