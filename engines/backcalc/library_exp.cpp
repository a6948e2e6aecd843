/*
 * Computes e^(-m h) for whole arrays, four points to a vector, so that each value has the bits
 * std::exp would give. Points go through in rounds of up to 256: a first pass writes each
 * product's remainder and table step to scratch on the stack, and a second pass turns these into
 * results. Because the last bit depends on which operations are fused and in what order, the
 * arithmetic cannot be regrouped freely. A one-time comparison with std::exp decides whether the
 * path may be used, so callers ask LibraryExpsAvailable before they call library_exps.
 */
#include "engines/backcalc/library_exp.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace zk::rendal {

namespace {

// 2^(k / 128) = hi (1 + tail) for k = 0..127: hi the nearest double, tail
// the nearest double to the rest. The library's own table holds the same
// two numbers (hi's bits less k 2^45).
struct ExpPair {
    // The tail comes first so that one 16-byte load puts it in the low lane and hi in the high
    // lane, which is the order the unpacking in expand relies on.
    double tail, hi;
};
// The 16-byte alignment is required by the aligned loads in expand; each pair fills exactly 16
// bytes, so every entry is aligned. Entry 64, for example, is 2^(64 / 128), the square root of 2.
alignas(16) constexpr ExpPair kTable[128] = {
    {0.0, 0x1.0000000000000p+0},
    {0x1.b3b4f1a88bf6ep-54, 0x1.0163da9fb3335p+0},
    {-0x1.160139cd8dc5dp-56, 0x1.02c9a3e778061p+0},
    {-0x1.05e7a108766d1p-54, 0x1.04315e86e7f85p+0},
    {0x1.cd2523567f613p-55, 0x1.059b0d3158574p+0},
    {-0x1.bce8023f98efap-55, 0x1.0706b29ddf6dep+0},
    {0x1.0f74e61e6c861p-57, 0x1.0874518759bc8p+0},
    {0x1.0a3e45b33d399p-54, 0x1.09e3ecac6f383p+0},
    {0x1.79aa65d837b6dp-54, 0x1.0b5586cf9890fp+0},
    {0x1.eb51a92fdeffcp-55, 0x1.0cc922b7247f7p+0},
    {0x1.ebe3d702f9cd1p-60, 0x1.0e3ec32d3d1a2p+0},
    {-0x1.a033489906e0bp-57, 0x1.0fb66affed31bp+0},
    {-0x1.556522a2fbd0ep-54, 0x1.11301d0125b51p+0},
    {-0x1.080ef8c4eea55p-58, 0x1.12abdc06c31ccp+0},
    {-0x1.1c923b9d5f416p-54, 0x1.1429aaea92de0p+0},
    {0x1.0d3e3e95c55afp-55, 0x1.15a98c8a58e51p+0},
    {-0x1.01b15eaa59348p-55, 0x1.172b83c7d517bp+0},
    {-0x1.f1ff055de323dp-55, 0x1.18af9388c8deap+0},
    {0x1.b898c3f1353bfp-55, 0x1.1a35beb6fcb75p+0},
    {-0x1.6d99c7611eb26p-54, 0x1.1bbe084045cd4p+0},
    {0x1.aecf73e3a2f60p-54, 0x1.1d4873168b9aap+0},
    {-0x1.fe782cb86389dp-55, 0x1.1ed5022fcd91dp+0},
    {0x1.a6f4144a6c38dp-55, 0x1.2063b88628cd6p+0},
    {0x1.07a05b0e4047dp-55, 0x1.21f49917ddc96p+0},
    {0x1.68efde3a8a894p-54, 0x1.2387a6e756238p+0},
    {0x1.75e18f274487dp-55, 0x1.251ce4fb2a63fp+0},
    {0x1.0472b981fe7f2p-55, 0x1.26b4565e27cddp+0},
    {-0x1.6b87b3f71085ep-54, 0x1.284dfe1f56381p+0},
    {0x1.2f7e16d09ab31p-55, 0x1.29e9df51fdee1p+0},
    {-0x1.d219b1a6fbffap-60, 0x1.2b87fd0dad990p+0},
    {0x1.b3782720c0ab4p-55, 0x1.2d285a6e4030bp+0},
    {0x1.e149289cecb8fp-57, 0x1.2ecafa93e2f56p+0},
    {0x1.34d754db0abb6p-55, 0x1.306fe0a31b715p+0},
    {0x1.64201e2ac744cp-55, 0x1.32170fc4cd831p+0},
    {0x1.fdd395dd3f84ap-55, 0x1.33c08b26416ffp+0},
    {-0x1.6a3803b8e5b04p-55, 0x1.356c55f929ff1p+0},
    {-0x1.24aedcc4b5068p-54, 0x1.371a7373aa9cbp+0},
    {-0x1.907f81b512d8ep-54, 0x1.38cae6d05d866p+0},
    {-0x1.1d1e83e9436d2p-56, 0x1.3a7db34e59ff7p+0},
    {-0x1.91919b3ce1b15p-54, 0x1.3c32dc313a8e5p+0},
    {0x1.59f48a72a4c6dp-55, 0x1.3dea64c123422p+0},
    {-0x1.312607a28698ap-54, 0x1.3fa4504ac801cp+0},
    {-0x1.8a78f4817895bp-58, 0x1.4160a21f72e2ap+0},
    {-0x1.c2c9b67499a1bp-56, 0x1.431f5d950a897p+0},
    {0x1.363ed60c2ac11p-59, 0x1.44e086061892dp+0},
    {0x1.666093b0664efp-54, 0x1.46a41ed1d0057p+0},
    {0x1.ecce1daa10379p-57, 0x1.486a2b5c13cd0p+0},
    {0x1.3ff8e3f0f1230p-54, 0x1.4a32af0d7d3dep+0},
    {0x1.690cebb7aafb0p-56, 0x1.4bfdad5362a27p+0},
    {0x1.31dbdeb54e077p-54, 0x1.4dcb299fddd0dp+0},
    {-0x1.f94340071a38ep-55, 0x1.4f9b2769d2ca7p+0},
    {-0x1.7deccdc93a349p-55, 0x1.516daa2cf6642p+0},
    {-0x1.8dec6bd0f385fp-56, 0x1.5342b569d4f82p+0},
    {-0x1.61246ec7b5cf6p-55, 0x1.551a4ca5d920fp+0},
    {0x1.3350518fdd78ep-54, 0x1.56f4736b527dap+0},
    {0x1.b98b72f8a9b05p-56, 0x1.58d12d497c7fdp+0},
    {0x1.063e1e21c5409p-54, 0x1.5ab07dd485429p+0},
    {0x1.4c7855019c6eap-60, 0x1.5c9268a5946b7p+0},
    {0x1.432e62b64c035p-54, 0x1.5e76f15ad2148p+0},
    {-0x1.ce44a6199769fp-55, 0x1.605e1b976dc09p+0},
    {-0x1.c33c53bef4da8p-55, 0x1.6247eb03a5585p+0},
    {-0x1.45378892be9aep-55, 0x1.6434634ccc320p+0},
    {-0x1.3cedd78565858p-54, 0x1.6623882552225p+0},
    {0x1.710aa807e1964p-58, 0x1.68155d44ca973p+0},
    {-0x1.3b3efbf5e2228p-54, 0x1.6a09e667f3bcdp+0},
    {-0x1.a12ad8734b982p-57, 0x1.6c012750bdabfp+0},
    {-0x1.367efb86da9eep-57, 0x1.6dfb23c651a2fp+0},
    {-0x1.0dc3d54e08851p-55, 0x1.6ff7df9519484p+0},
    {-0x1.81f647e5a3ecfp-56, 0x1.71f75e8ec5f74p+0},
    {-0x1.6ee4ac08b7db0p-55, 0x1.73f9a48a58174p+0},
    {-0x1.619321e55e68ap-55, 0x1.75feb564267c9p+0},
    {0x1.09ccb5e09d4d3p-54, 0x1.780694fde5d3fp+0},
    {-0x1.b32dcb94da51dp-56, 0x1.7a11473eb0187p+0},
    {0x1.4ecfd5467c06bp-54, 0x1.7c1ed0130c132p+0},
    {0x1.5ebe1abd66c55p-57, 0x1.7e2f336cf4e62p+0},
    {-0x1.8a1c52fb3cf42p-55, 0x1.80427543e1a12p+0},
    {-0x1.369b6f13b3734p-54, 0x1.82589994cce13p+0},
    {-0x1.05e843a19ff1ep-55, 0x1.8471a4623c7adp+0},
    {-0x1.4d450d872576ep-54, 0x1.868d99b4492edp+0},
    {0x1.0ad675b0e8a00p-54, 0x1.88ac7d98a6699p+0},
    {0x1.db72fc1f0eab4p-55, 0x1.8ace5422aa0dbp+0},
    {-0x1.5b6609cc5e7ffp-57, 0x1.8cf3216b5448cp+0},
    {0x1.bf68359f35f44p-56, 0x1.8f1ae99157736p+0},
    {-0x1.3091fa71e3d83p-54, 0x1.9145b0b91ffc6p+0},
    {-0x1.da9b88b6c1e29p-58, 0x1.93737b0cdc5e5p+0},
    {-0x1.c23f97c90b959p-57, 0x1.95a44cbc8520fp+0},
    {-0x1.2434322f4f9aap-54, 0x1.97d829fde4e50p+0},
    {-0x1.5ca6cd7668e4bp-55, 0x1.9a0f170ca07bap+0},
    {0x1.1affc2b91ce27p-56, 0x1.9c49182a3f090p+0},
    {0x1.dd235e10a73bbp-57, 0x1.9e86319e32323p+0},
    {-0x1.7c50422622263p-55, 0x1.a0c667b5de565p+0},
    {0x1.b1c86e3e231d5p-55, 0x1.a309bec4a2d33p+0},
    {-0x1.1bbd1d3bcbb15p-54, 0x1.a5503b23e255dp+0},
    {0x1.0cc319cee31d2p-54, 0x1.a799e1330b358p+0},
    {0x1.469846e735ab3p-55, 0x1.a9e6b5579fdbfp+0},
    {-0x1.2dfcd978e9db4p-55, 0x1.ac36bbfd3f37ap+0},
    {0x1.c1a7792cb3387p-55, 0x1.ae89f995ad3adp+0},
    {-0x1.07b8f4ad1d9fap-54, 0x1.b0e07298db666p+0},
    {-0x1.5c3d956dcaebap-58, 0x1.b33a2b84f15fbp+0},
    {-0x1.0a40e3da6f640p-54, 0x1.b59728de5593ap+0},
    {-0x1.8d6f438ad9334p-57, 0x1.b7f76f2fb5e47p+0},
    {-0x1.1eee26b588a35p-54, 0x1.ba5b030a1064ap+0},
    {0x1.4ffd70a5fddcdp-56, 0x1.bcc1e904bc1d2p+0},
    {-0x1.1bdfbfa9298acp-54, 0x1.bf2c25bd71e09p+0},
    {0x1.36eae30af0cb3p-56, 0x1.c199bdd85529cp+0},
    {0x1.ee3325c9ffd94p-55, 0x1.c40ab5fffd07ap+0},
    {0x1.4e08fd10959acp-55, 0x1.c67f12e57d14bp+0},
    {0x1.3cdaf384e1a67p-57, 0x1.c8f6d9406e7b5p+0},
    {0x1.76b2c6c921968p-57, 0x1.cb720dcef9069p+0},
    {-0x1.08a1883ccb5d2p-55, 0x1.cdf0b555dc3fap+0},
    {-0x1.fad5d3ffffa6fp-55, 0x1.d072d4a07897cp+0},
    {-0x1.00dae3875a949p-54, 0x1.d2f87080d89f2p+0},
    {0x1.4a385a63d07a7p-56, 0x1.d5818dcfba487p+0},
    {-0x1.2919e2040220fp-55, 0x1.d80e316c98398p+0},
    {0x1.e5a50d5c192acp-55, 0x1.da9e603db3285p+0},
    {0x1.43a59ac016b4bp-55, 0x1.dd321f301b460p+0},
    {-0x1.2d52107b43e1fp-55, 0x1.dfc97337b9b5fp+0},
    {-0x1.92ab93b470dc9p-55, 0x1.e264614f5a129p+0},
    {0x1.4b604603a88d3p-56, 0x1.e502ee78b3ff6p+0},
    {0x1.3c5ec519d7271p-55, 0x1.e7a51fbc74c83p+0},
    {-0x1.ff7128fd391f0p-55, 0x1.ea4afa2a490dap+0},
    {-0x1.dae98e223747dp-55, 0x1.ecf482d8e67f1p+0},
    {0x1.ec3bc41aa2008p-55, 0x1.efa1bee615a27p+0},
    {0x1.42b94c3a9eb32p-55, 0x1.f252b376bba97p+0},
    {0x1.a64a931d185eep-55, 0x1.f50765b6e4540p+0},
    {-0x1.e37bae43be3edp-55, 0x1.f7bfdad9cbe14p+0},
    {0x1.7893b4d91cd9dp-56, 0x1.fa7c1819e90d8p+0},
    {0x1.305c14160cc89p-58, 0x1.fd3c22b8f71f1p+0},
};

// The library's constants: 128 / ln2; -ln2 / 128 in two parts; the series
// of e^r - 1 - r from its second term (a best fit on |r| < ln2 / 256).
constexpr double kInvLn2N = 0x1.71547652b82fep+7;
// This part has few significant bits, so k times it is exact for the k met here (about 12,600 at
// most in size). The low part then restores the digits left out.
constexpr double kNegLn2HiN = -0x1.62e42fefap-8;
constexpr double kNegLn2LoN = -0x1.cf79abc9e3b3ap-47;
// Adding 1.5 x 2^52 to a small number leaves no room for a fraction: the sum is rounded to a whole
// number, which sits in the low bits of the double, in two's complement when negative.
constexpr double kShift = 0x1.8p+52;
// These lie close to the Taylor coefficients 1/2, 1/6, 1/24 and 1/120, but are not equal to them;
// putting the plain fractions in their place would change last bits.
constexpr double kC2 = 0x1.ffffffffffdbdp-2;
constexpr double kC3 = 0x1.555555555543cp-3;
constexpr double kC4 = 0x1.55555cf172b91p-5;
constexpr double kC5 = 0x1.1111167a4d017p-7;

// Must stay a multiple of 4: only the last round can then have a partial group, and that group's
// four lanes still fit in the scratch arrays.
constexpr int kBlock = 256;  // points per round, for the scratch on the stack

// The helpers carry the same target as exps_fma so that they can be inlined into it, while the
// rest of the file needs no AVX2 build flags.
#define ZK_FMA __attribute__((target("avx2,fma"), always_inline)) inline

// m h, and x = -m h reduced: k (in the low bits of step) and r.
ZK_FMA __m256d reduce(__m256d mv, __m256d h, double* rest, std::int64_t* step) {
    // The product is rounded once here and serves both as the mh output and, with its sign
    // flipped, as the exponent, so the two agree exactly.
    const __m256d y = _mm256_mul_pd(mv, h);
    const __m256d x = _mm256_xor_pd(y, _mm256_set1_pd(-0.0));
    // Rounds x 128 / ln2 to the nearest whole k. For m h = 1, x = -1 gives -184.66, so k = -185
    // and the remainder r is about 0.001814, within the ln2 / 256 (about 0.0027) that the series
    // is fitted for.
    __m256d kd = _mm256_fmadd_pd(x, _mm256_set1_pd(kInvLn2N), _mm256_set1_pd(kShift));
    // The bits are stored before the shift is taken off again, since only the shifted sum holds k
    // as an integer in its low bits.
    _mm256_store_si256(reinterpret_cast<__m256i*>(step), _mm256_castpd_si256(kd));
    kd = _mm256_sub_pd(kd, _mm256_set1_pd(kShift));
    // The high part goes first: it cancels most of x, and the low part then corrects the small
    // difference that is left.
    __m256d r = _mm256_fmadd_pd(kd, _mm256_set1_pd(kNegLn2HiN), x);
    r = _mm256_fmadd_pd(kd, _mm256_set1_pd(kNegLn2LoN), r);
    _mm256_store_pd(rest, r);
    return y;
}

// e^x = 2^(k / 128) e^r from the table and the series.
ZK_FMA __m256d expand(const double* rest, const std::int64_t* step) {
    const __m256d r = _mm256_load_pd(rest);
    const __m256i ki = _mm256_load_si256(reinterpret_cast<const __m256i*>(step));
    // The mask gives j in 0..127 for negative k too, because the low bits are two's complement: k
    // = -185 gives j = 71 and i = -2, as -2 x 128 + 71 = -185.
    const __m128d p0 = _mm_load_pd(&kTable[step[0] & 127].tail);
    const __m128d p1 = _mm_load_pd(&kTable[step[1] & 127].tail);
    const __m128d p2 = _mm_load_pd(&kTable[step[2] & 127].tail);
    const __m128d p3 = _mm_load_pd(&kTable[step[3] & 127].tail);
    // Unpacking works within each 128-bit half, so points 0 and 2 are paired here and 1 and 3
    // below; the tails and the hi values then come out in the order 0, 1, 2, 3.
    const __m256d even = _mm256_insertf128_pd(_mm256_castpd128_pd256(p0), p2, 1);
    const __m256d odd = _mm256_insertf128_pd(_mm256_castpd128_pd256(p1), p3, 1);
    const __m256d tail = _mm256_unpacklo_pd(even, odd);
    const __m256d hi = _mm256_unpackhi_pd(even, odd);
    // k = 128 i + j: 2^i moved into the exponent of the table's 2^(j / 128).
    const __m256i top = _mm256_slli_epi64(_mm256_andnot_si256(_mm256_set1_epi64x(127), ki), 45);
    // An integer addition to the exponent field multiplies by 2^i. With products up to 68, i does
    // not go below -99, so the result stays a normal double. For k = -185, entry 71 (about
    // 1.46885) becomes 0.36721, and times e^0.001814 this is 0.36788, which is e^-1.
    const __m256d scale = _mm256_castsi256_pd(_mm256_add_epi64(_mm256_castpd_si256(hi), top));
    const __m256d c23 = _mm256_fmadd_pd(r, _mm256_set1_pd(kC3), _mm256_set1_pd(kC2));
    // Adding the tail to r folds the table's rounding error into e^r - 1, where it still counts,
    // instead of into hi, where it would be lost.
    const __m256d tr = _mm256_add_pd(r, tail);
    const __m256d r2 = _mm256_mul_pd(r, r);
    const __m256d c45 = _mm256_fmadd_pd(r, _mm256_set1_pd(kC5), _mm256_set1_pd(kC4));
    const __m256d t = _mm256_fmadd_pd(c23, r2, tr);
    const __m256d r4 = _mm256_mul_pd(r2, r2);
    const __m256d tmp = _mm256_fmadd_pd(r4, c45, t);
    // Scale is added last, in one fused step, so the small correction is rounded into the result
    // only once.
    return _mm256_fmadd_pd(scale, tmp, scale);
}

// The library's steps, four points at a time, each multiply-add fused
// where the library's is. Two passes, so that the processor overlaps many
// points: the reduction x = k ln2 / 128 + r, then the table and the series.
__attribute__((target("avx2,fma"))) void exps_fma(const double* m, int count, double h, double* e, double* mh) {
    alignas(32) double rest[kBlock];
    alignas(32) std::int64_t step[kBlock];
    const __m256d hv = _mm256_set1_pd(h);
    for (int base = 0; base < count; base += kBlock) {
        const int n = count - base < kBlock ? count - base : kBlock;
        // The number of points in full groups of four; the 0 to 3 left over go through the padded
        // group.
        const int whole = n & ~3;
        const double* mb = m + base;
        double* eb = e + base;
        // mh is optional, and the offset is applied only when it is given, so no arithmetic is
        // done on a null pointer.
        double* mhb = mh ? mh + base : nullptr;
        int k = 0;
        for (; k < whole; k += 4) {
            const __m256d y = reduce(_mm256_loadu_pd(mb + k), hv, rest + k, step + k);
            if (mhb) _mm256_storeu_pd(mhb + k, y);
        }
        if (k < n) {
            // The left-over points are copied to a zero-filled group, so nothing beyond m[count -
            // 1] is read. With count = 258 the second round has n = 2 and consists of this group
            // alone; the padding lanes are computed but not copied out.
            alignas(32) double pad[4] = {}, y[4];
            for (int i = 0; k + i < n; ++i) pad[i] = mb[k + i];
            _mm256_store_pd(y, reduce(_mm256_load_pd(pad), hv, rest + k, step + k));
            if (mhb)
                for (int i = 0; k + i < n; ++i) mhb[k + i] = y[i];
        }
        for (k = 0; k < whole; k += 4) _mm256_storeu_pd(eb + k, expand(rest + k, step + k));
        // Mirrors the padded group of the first pass: four lanes are computed, and only those
        // below n reach e, so the caller's array needs no spare room.
        if (k < n) {
            alignas(32) double out[4];
            _mm256_store_pd(out, expand(rest + k, step + k));
            for (int i = 0; k + i < n; ++i) eb[k + i] = out[i];
        }
    }
}

#undef ZK_FMA

// The library's exp takes these steps where the processor has AVX2 and
// FMA (and has since version 2.28); elsewhere, or in another library, it
// may not. So they are used only once they have given the library's value
// at every point of a check: the range the layers need, and its ends.
bool check_against_library() {
    constexpr int kChecked = 4096 + 8;
    std::vector<double> m(kChecked), e(kChecked), mh(kChecked);
    // A fixed start value makes the points the same in each run, so the outcome does not vary by
    // chance.
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 4096; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = static_cast<double>(state >> 11) * 0x1p-53;
        // Point i falls at a pseudo-random place in the i-th of 4096 equal slices of 0..68, so the
        // whole range is covered without gaps.
        m[i] = 68.0 * (i + u) / 4096.0;
    }
    // Zero and tiny values around the point where e^-x first rounds below 1, the halfway case
    // between two values of k, and the upper limit of the range.
    const double ends[8] = {0.0, 0x1p-60, 0x1p-54, 0x1.8p-54, 1e-9, 0.5 / kInvLn2N, 68.0, 67.99999999999999};
    for (int i = 0; i < 8; ++i) m[4096 + i] = ends[i];
    for (const double h : {1.0, 0.37, 2.9}) {
        exps_fma(m.data(), kChecked, h, e.data(), mh.data());
        for (int i = 0; i < kChecked; ++i) {
            // With h = 2.9, points above about 23.4 give products beyond 68, outside the range
            // library_exps promises, so they are not compared.
            if (m[i] * h > 68.0) continue;
            const double want = std::exp(-(m[i] * h));
            // The exponentials are compared as bits, not within a tolerance; one difference at one
            // point rules the vector path out.
            if (std::memcmp(&e[i], &want, sizeof want) != 0 || mh[i] != m[i] * h) return false;
        }
    }
    return true;
}

}  // namespace

bool FusedMultiplyAddsAvailable() {
    // Initialised once, also when threads make the first call together. The init call comes first
    // because the two queries read the processor data it sets up.
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return available;
}

bool LibraryExpsAvailable() {
    // The order matters: the check itself executes AVX2 and FMA instructions, so it must not start
    // on a processor that lacks them.
    static const bool available = FusedMultiplyAddsAvailable() && check_against_library();
    return available;
}

// Neither the processor nor the range of m h is tested here; both are the caller's to ensure. A
// count of 0 writes nothing.
void library_exps(const double* m, int count, double h, double* e, double* mh) { exps_fma(m, count, h, e, mh); }

}  // namespace zk::rendal
