#pragma once
/* The "win3" device module is a thin shim that PLplot loads by name; the
 * device itself lives in the program (win3_device.cpp), next to the canvases
 * it draws on. The program hands the module this table through the
 * stream's device data (plsdevdata) before plinit, so the module needs no
 * symbol of the program. Plain C: the table crosses a dlopen boundary. */
#include <plplotP.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZK_WIN3_HOOKS_MAGIC 0x5a4b5733u /* "ZKW3" */
#define ZK_WIN3_HOOKS_VERSION 1u

typedef struct ZkWin3Hooks {
    unsigned magic;
    unsigned version;
    void (*init)(PLStream* pls);
    void (*line)(PLStream* pls, short x1, short y1, short x2, short y2);
    void (*polyline)(PLStream* pls, short* xa, short* ya, PLINT npts);
    void (*eop)(PLStream* pls);
    void (*bop)(PLStream* pls);
    void (*tidy)(PLStream* pls);
    void (*state)(PLStream* pls, PLINT op);
    void (*esc)(PLStream* pls, PLINT op, void* ptr);
} ZkWin3Hooks;

#ifdef __cplusplus
}
#endif
