/* PLplot dynamic driver "win3": registers the device and forwards every
 * operation to the program's device (see win3_hooks.h). Without the
 * program's table (a stream opened on "win3" by someone else) the device
 * sets up its coordinate space and draws nothing. */
#include "app/core/plot/win3_hooks.h"

#include <drivers.h>

PLDLLIMPEXP_DRIVER const char* plD_DEVICE_INFO_win3 = "win3:Windows 3.x Driver:1:win3:27:win3\n";

PLDLLIMPEXP_DRIVER void plD_dispatch_init_win3(PLDispatchTable* pdt);

static const ZkWin3Hooks* hooks(PLStream* pls) {
    const ZkWin3Hooks* h = (const ZkWin3Hooks*)pls->dev_data;
    if (h == NULL || h->magic != ZK_WIN3_HOOKS_MAGIC || h->version != ZK_WIN3_HOOKS_VERSION) return NULL;
    return h;
}

static void win3_init(PLStream* pls) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h) {
        h->init(pls);
        return;
    }
    pls->color = 1;
    pls->colorset = 1;
    plP_setpxl(2.5, 2.5);
    plP_setphy(0, 8192, 0, 8192);
    plabort("win3: no window to draw in");
}

static void win3_line(PLStream* pls, short x1, short y1, short x2, short y2) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h) h->line(pls, x1, y1, x2, y2);
}

static void win3_polyline(PLStream* pls, short* xa, short* ya, PLINT npts) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h) h->polyline(pls, xa, ya, npts);
}

static void win3_eop(PLStream* pls) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h) h->eop(pls);
}

static void win3_bop(PLStream* pls) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h)
        h->bop(pls);
    else
        pls->page++;
}

static void win3_tidy(PLStream* pls) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h) h->tidy(pls);
}

static void win3_state(PLStream* pls, PLINT op) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h) h->state(pls, op);
}

static void win3_esc(PLStream* pls, PLINT op, void* ptr) {
    const ZkWin3Hooks* h = hooks(pls);
    if (h) h->esc(pls, op, ptr);
}

void plD_dispatch_init_win3(PLDispatchTable* pdt) {
    /* Loaded dynamically, PLplot has filled the names from win3.driver_info
     * with its own copies and frees them at plend: keep them. */
    if (pdt->pl_DevName == NULL) {
        pdt->pl_MenuStr = "Windows 3.x Driver";
        pdt->pl_DevName = "win3";
        pdt->pl_type = plDevType_Interactive;
        pdt->pl_seq = 27;
    }
    pdt->pl_init = (plD_init_fp)win3_init;
    pdt->pl_line = (plD_line_fp)win3_line;
    pdt->pl_polyline = (plD_polyline_fp)win3_polyline;
    pdt->pl_eop = (plD_eop_fp)win3_eop;
    pdt->pl_bop = (plD_bop_fp)win3_bop;
    pdt->pl_tidy = (plD_tidy_fp)win3_tidy;
    pdt->pl_state = (plD_state_fp)win3_state;
    pdt->pl_esc = (plD_esc_fp)win3_esc;
    pdt->pl_wait = NULL;
}
