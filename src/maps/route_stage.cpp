/*
 * Places a point object on each cell of a route letter, then checks that the guards' rounds exist.
 * Letters go in legend-line order and cells in reading order, while one counter per round name
 * numbers the points. Those counters double as the set of known rounds, so the guard check has to
 * come after the placing loop.
 */
#include "maps/route_stage.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "guards/guard_round.h"

namespace heist {

using engine::LevelMapKind;
using engine::LevelMapLegend;
using engine::Vec3;

namespace {

std::string roundName(const LevelMapLegend& e) {
  const engine::LevelMapArg* name = e.positional(0);
  return name ? name->value.text : std::string();
}

}  // namespace

bool buildRoutes(MapBuild& b) {
  const engine::LevelMap& map = b.map;
  // The round's letters in the legend's order.
  std::vector<const LevelMapLegend*> letters;
  for (const auto& [c, e] : map.legend)
    if (e.kind == LevelMapKind::Route) letters.push_back(&e);
  // The legend is keyed by symbol, so walking it need not follow its lines, which decide the
  // numbering.
  std::stable_sort(
      letters.begin(), letters.end(),
      [](const LevelMapLegend* a, const LevelMapLegend* x) { return a->line < x->line; });

  std::map<std::string, int> next;  // the order the next point of each round takes
  for (const LevelMapLegend* e : letters) {
    const std::string name = roundName(*e);
    const float wait = b.number(*e, "wait", 2.0f);
    const engine::LevelMapArg* look = e->named("look");
    const bool lookAround = look && look->value.text == "yes";
    for (int r = 0; r < map.height(); ++r)
      for (int c = 0; c < map.width(); ++c) {
        if (map.at(r, c) != e->symbol) continue;
        PlacedObject point;
        point.name = name;
        point.position = Vec3(b.cx(c), map.floorHeight(r, c), b.cz(r));
        // Numbers start at 0 and run on across letters: if one letter fills three cells (0, 1, 2),
        // a later letter naming the same round starts at 3.
        point.components.push_back(b.component<RoutePoint>(
            {{"order", next[name]++}, {"wait", wait}, {"lookAround", lookAround}}));
        const int id = b.add(std::move(point), map.gridLine + r, c + 1);
        if (!b.hasFirst(e->symbol)) b.markFirst(e->symbol, id);
      }
  }

  // Every guard's round must be one of these.
  for (const auto& [c, e] : map.legend) {
    if (e.kind != LevelMapKind::Guard) continue;
    const engine::LevelMapArg* route = e.named("GuardRound.route");
    // A guard without the argument passes.
    if (!route || next.count(route->value.text)) continue;
    return b.fail(e.line, route->column,
                  "expected GuardRound.route= to name a round of this legend's route letters");
  }
  return true;
}

}  // namespace heist
