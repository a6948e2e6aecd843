#include "libs/numerics/radixa_internal.h"

#include <cmath>

namespace zk::radixa {

int IntMachConst(int i) {
    switch (i) {
        case 1:
            return 2;  // integer base
        case 2:
            return 31;  // base digits of an int
        case 3:
            return 2147483647;  // largest int
        case 4:
            return 2;  // float base
        case 5:
            return 24;  // float digits
        case 6:
            return -125;  // smallest float exponent
        case 7:
            return 128;  // largest float exponent
        case 8:
            return 53;  // double digits
        case 9:
            return -1021;  // smallest double exponent
        case 10:
            return 1024;  // largest double exponent
        default:
            return 0;
    }
}

float FltMachConst(int i) {
    const int digits = IntMachConst(5);
    switch (i) {
        case 1:  // 2^(1 - digits)
            return std::ldexp(1.0f, 1 - digits);
        case 2:  // 2^(emin - 1)
            return std::ldexp(1.0f, IntMachConst(6) - 1);
        case 3:  // (1 - 2^-digits) 2^emax, formed without overflowing
            return std::ldexp(1.0f - std::ldexp(1.0f, -digits), IntMachConst(7));
        default:
            return 0.0f;
    }
}

}  // namespace zk::radixa
