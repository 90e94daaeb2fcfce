// The runner's readability checks, for what the interface draws on the current screen:
//   expect texts-at-least PX     every visible text's font is at least PX screen pixels
//   expect contrast-at-least R   every visible text stands out from what is drawn behind it
//                                by a contrast ratio of at least R (1 to 21)
// A text is visible when it has words, some opacity and room, lies on the screen inside
// whatever clips it, and no opaque picture drawn after it covers it whole; the words inside
// an ad are the advertiser's and are not checked. What is behind a
// text is read at its centre from the pictures and rectangles drawn before it, each by its
// colour times the picture's own pixel there; where they let the 3D view through, the worst
// world (black or white) is assumed. A text with nothing at all behind it lies straight on
// the 3D view: its contrast can not be known and is not checked.
#pragma once

namespace heist {

class ScriptRunner;

void addReadabilityCommands(ScriptRunner& runner);

}  // namespace heist
