#pragma once

namespace tekora {

// The modes that take the main window over for a while. Only one runs at a
// time: a mode started inside another would go on, when the inner one ends,
// from a stale reading of the cube.
// Shortest: the formula of "最短手順を表示" is turning.
// Practice: a timed practice solve runs, from its scramble until solved.
// CaseDrill: an attempt of the case trainer runs, from its case until done.
enum class RunningMode { None, Solve, Support, Challenge, Shortest, Practice, CaseDrill };

}  // namespace tekora
