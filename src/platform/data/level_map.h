// Mission maps: a text file in assets/levels/NAME.map with a header, a grid of one character
// per cell and a legend naming what the letters of the grid stand for.
//
//   mission 0                       header lines, one "key value" each, before the grid
//   title "A quiet bungalow"
//   time 300                        seconds allowed
//   cell 2                          metres per cell
//   wall 3                          wall height in metres
//   outdoor yes                     a garden around the house: daylight and grass
//   facing 0                        the player's yaw at the start, degrees (0 looks +Z)
//   step 0.25                       metres per step of the heights block (0.05 to 0.3)
//   light night                     day (the default) or night: moonlight, a dark blue sky and
//                                   fog, lamps in the rooms and by the doors outside
//   grid                            the grid's rows follow, up to "end"
//   #########
//   #S..a..E#
//   #########
//   end
//   heights                         optional: one digit per cell, the floor raised by that many
//   000000000                       steps (a blank or '.' is 0); rows match the grid's, up to
//   000012300                       "end". Neighbours one step apart are stairs; more is a ledge
//   end
//   legend                          "X = kind arguments…" lines follow
//   a = loot Laptop
//
// Fixed grid characters: '#' wall, '.' floor, ',' garden ground, '=' road, ' ' nothing,
// 'S' start, 'E' exit, 'W' window with glass, '_' open doorway, '@' (in a house block) the
// place where travel to that house arrives. Every other character needs a legend entry.
//
// A neighbourhood (several buildings on one plot) writes "mission none" (a map that is no
// career mission; "time" may then be left out), lays the plot out in the grid (ground, roads,
// fences) and stamps each building on it with a house block after the grid:
//
//   house "Blue house" 3 5 wall=#8fb0d0 floor=#a08a6a
//   #####                           its cells go on the grid with the top-left one at row 3,
//   #...#                           column 5 (counted from 1); a blank keeps the plot's cell.
//   ##_##                           '@' marks the arrival on the plot's ground.
//     @
//   end
//
// Houses may not overlap. Each becomes an object named after the house (at its middle, with
// an "Arrival" child where '@' is) holding nothing else; its walls and floors take its colours. The
// parser checks the shape of the file; the compiler checks templates and types. Errors read
// "FILE:LINE:COLUMN: what was expected".
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LevelMapToken {
  std::string text;
  bool quoted = false;
  int line = 0, column = 0;  // 1-based, where the token starts
};

// One "key=value" argument of a legend entry (or a bare word: key empty).
struct LevelMapArg {
  std::string key;
  LevelMapToken value;
  int column = 0;  // where the argument starts
};

enum class LevelMapKind { Loot, Lock, Guard, Alarm, Hint, Near, Prop, Template, Route };

struct LevelMapLegend {
  char symbol = 0;
  LevelMapKind kind = LevelMapKind::Prop;
  std::string kindWord;
  std::vector<LevelMapArg> args;  // in file order, the kind word excluded
  int line = 0, column = 0;       // of the symbol

  // The first bare word (the item name, the template, the state), or null.
  const LevelMapArg* positional(size_t index) const;
  const LevelMapArg* named(const std::string& key) const;
};

struct LevelMapHouse {
  std::string name;
  int row = 0, col = 0;                  // the grid cell of its top-left corner (0-based)
  int rows = 0, cols = 0;                // its block's size in cells
  std::string wallColor, floorColor;     // "#rrggbb"; empty: the map's own
  int arrivalRow = -1, arrivalCol = -1;  // the '@' cell on the grid, if any
  int line = 0, column = 0;              // of the "house" line
  int firstRowLine = 0;                  // the file line of its block's first row
};

struct LevelMap {
  std::string file;  // the name errors carry
  int mission = -1;
  std::string title;
  float timeAllowed = 0;
  float cellSize = 2;
  float wallHeight = 3;
  bool outdoor = false;
  float facing = 0;
  float stepHeight = 0.25f;          // metres per step of `heights`
  bool night = false;                // "light night": the level is played after dark
  std::vector<std::string> rows;     // the grid, every row padded with ' ' to the widest
  int gridLine = 0;                  // the file line of rows[0]
  std::vector<std::string> heights;  // digits per cell, padded with '0'; empty: all level
  std::map<char, LevelMapLegend> legend;
  std::vector<LevelMapHouse> houses;
  std::vector<int> owners;  // per cell (row * width + col): the index of its house, or -1

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
  char at(int row, int col) const {
    if (row < 0 || col < 0 || row >= height() || col >= width()) return ' ';
    return rows[row][col];
  }
  // How far the floor of a cell is raised, in metres.
  float floorHeight(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(heights.size()) || col >= width()) return 0;
    return static_cast<float>(heights[row][col] - '0') * stepHeight;
  }
  // The house a cell was stamped by, or -1 for the plot.
  int houseAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= height() || col >= width() || owners.empty()) return -1;
    return owners[static_cast<size_t>(row * width() + col)];
  }
  // Where a cell is in the file, for messages.
  std::string where(int row, int col) const;
};

struct LevelMapParse {
  bool ok = false;
  std::string error;  // "FILE:LINE:COLUMN: what was expected"
  LevelMap map;
};

// The characters that need no legend entry.
bool isFixedLevelMapCell(char c);

LevelMapParse parseLevelMap(const std::string& text, const std::string& fileName);
LevelMapParse loadLevelMap(const std::filesystem::path& file);

}  // namespace engine
