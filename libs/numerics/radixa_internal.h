#pragma once
// Routines that Radixa uses internally; not exported from radixa.so.

namespace zk::radixa {

// Machine constants by index: 1 integer base, 2 int digits, 3 largest int,
// 4 float base, 5 float digits, 6 smallest and 7 largest float exponent,
// 8 double digits, 9 smallest and 10 largest double exponent. 0 for any
// other index.
int IntMachConst(int i);

// 1 machine epsilon, 2 smallest positive normal float, 3 largest float;
// computed from the integer constants. 0 for any other index.
float FltMachConst(int i);

// Inverse error function of x, with y = 1 - x given separately so that
// the tail keeps its precision. -1 when x < 0 or y is not above 0; -2 when
// x + y differs from 1 by more than three times max(epsilon, 1e-15).
float InvErf(float x, float y);

}  // namespace zk::radixa
