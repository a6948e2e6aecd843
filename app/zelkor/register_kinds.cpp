/*
 * Ties each document class to its view class and to an entry of kDocTypes. The index passed here
 * must match that table's order, or a kind would be registered under another's description.
 */
#include "app/zelkor/register_kinds.h"

#include "app/analysis/view/corvex_view.h"
#include "app/backcalc/model/wx/rendal_doc.h"
#include "app/backcalc/view/rendal_view.h"
#include "app/design/model/wx/aashto_doc.h"
#include "app/analysis/model/wx/corvex_doc.h"
#include "app/design/model/wx/doriviz_doc.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/design/view/aashto_view.h"
#include "app/design/view/doriviz_view.h"

namespace {
// The lambdas capture nothing and build a new object on each call.
template <class Doc, class View>
void Register(CZelkDocManager* manager, int index) {
    // The template registers itself with the manager.
    new CZelkDocTemplate(
        manager, zk::doctypes::kDocTypes[index], [] { return new Doc; }, [] { return new View; });
}
}  // namespace

void RegisterKinds(CZelkDocManager* manager) {
    Register<CAashtoDoc, CAashtoView>(manager, 0);
    Register<CCorvexDoc, CCorvexView>(manager, 1);
    Register<CRendalDoc, CRendalView>(manager, 2);
    Register<CDorivizDoc, CDorivizView>(manager, 3);
}
