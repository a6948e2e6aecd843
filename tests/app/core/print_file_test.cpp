// A plot printed as File > Print prints it, to a file instead of a printer
// (the toolkit's "Print to File", as an SVG page), and the page read back as
// pixels: the mesh plot sits on the paper where the window and the preview
// put it, its frame's right edge at nine tenths of the paper's width and
// every label inside the paper, and its interior lines dashed, on paper as
// in the preview.
#include "app/core/commands/command_ids.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"
#include "tests/support/app_in_test.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>
#include <wx/gtk/print.h>
#include <wx/print.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

using zk::test::PumpEvents;

// A page read back: dark pixels (no channel above 110) on white.
struct Page {
    wxImage image;
    int Width() const { return image.GetWidth(); }
    int Height() const { return image.GetHeight(); }
    bool Dark(int x, int y) const {
        return image.GetRed(x, y) <= 110 && image.GetGreen(x, y) <= 110 && image.GetBlue(x, y) <= 110;
    }
};

// The frame of the mesh: its two sides are the page's longest dark column
// runs; its top and bottom are those of the right side (the load's arrows
// stand on the left one).
struct Box {
    int left = -1, right = -1, top = -1, bottom = -1;
};

// The longest run of dark pixels down column x: its top and length.
std::pair<int, int> LongestRunDown(const Page& p, int x) {
    int best = 0, bestTop = -1, run = 0;
    for (int y = 0; y < p.Height(); ++y) {
        run = p.Dark(x, y) ? run + 1 : 0;
        if (run > best) {
            best = run;
            bestTop = y - run + 1;
        }
    }
    return {bestTop, best};
}

Box FindBox(const Page& p) {
    int longest = 0;
    for (int x = 0; x < p.Width(); ++x) longest = std::max(longest, LongestRunDown(p, x).second);
    Box b;
    for (int x = 0; x < p.Width(); ++x) {
        const auto [top, length] = LongestRunDown(p, x);
        if (length < longest * 95 / 100) continue;
        if (b.left < 0) b.left = x;
        b.right = x;
        b.top = top;
        b.bottom = top + length - 1;
    }
    return b;
}

// The dark pixels' extent over the whole page.
Box Inked(const Page& p) {
    Box b;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Dark(x, y)) {
                if (b.left < 0 || x < b.left) b.left = x;
                if (x > b.right) b.right = x;
                if (b.top < 0) b.top = y;
                b.bottom = y;
            }
    return b;
}

// A vertical line inside the box at column x: how much of the box's height
// it inks, and in how many pieces.
struct Stroke {
    double inked = 0;
    int pieces = 0;
};

Stroke Down(const Page& p, const Box& b, int x) {
    Stroke s;
    int dark = 0;
    bool was = false;
    for (int y = b.top + 3; y < b.bottom - 3; ++y) {
        bool d = false;
        for (int dx = -1; dx <= 1 && !d; ++dx) d = p.Dark(x + dx, y);
        if (d) ++dark;
        if (d && !was) ++s.pieces;
        was = d;
    }
    s.inked = static_cast<double>(dark) / std::max(1, b.bottom - b.top - 6);
    return s;
}

// The interior vertical lines of the right half of the box, where the mesh
// is coarse and no zone bound lies: the columns that carry ink over much
// of the height, one per line.
std::vector<Stroke> RightHalfLines(const Page& p, const Box& b) {
    std::vector<Stroke> lines;
    int lastX = -100;
    for (int x = (b.left + b.right) / 2; x < b.right - 4; ++x) {
        const Stroke s = Down(p, b, x);
        if (s.inked < 0.25 || x - lastX < 4) continue;
        lines.push_back(s);
        lastX = x;
    }
    return lines;
}

// How many of the lines are drawn whole rather than in dashes: dashes ink
// the line in many pieces and leave gaps between them.
int SolidOnes(const std::vector<Stroke>& lines) {
    int solid = 0;
    for (const Stroke& s : lines)
        if (s.pieces <= 10 || s.inked >= 0.85) ++solid;
    return solid;
}

// The SVG page read back as pixels, `scale` pixels to its point.
Page Rasterise(const std::string& svg, double scale) {
    std::ifstream in(svg);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // cairo writes the paper's size in points: width="792pt" height="612pt".
    auto attribute = [&](const char* name) {
        const auto at = text.find(std::string(name) + "=\"");
        return at == std::string::npos ? 0.0 : std::atof(text.c_str() + at + std::strlen(name) + 2);
    };
    const wxSize size(static_cast<int>(attribute("width") * scale), static_cast<int>(attribute("height") * scale));
    Page p;
    if (size.x <= 0 || size.y <= 0) return p;
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(svg, size);
    wxImage img = bundle.GetBitmap(size).ConvertToImage();
    // The paper is white where nothing is drawn.
    if (img.HasAlpha()) {
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x) {
                const unsigned a = img.GetAlpha(x, y);
                auto mix = [a](unsigned v) { return static_cast<unsigned char>((v * a + 255 * (255 - a)) / 255); };
                img.SetRGB(x, y, mix(img.GetRed(x, y)), mix(img.GetGreen(x, y)), mix(img.GetBlue(x, y)));
            }
        img.ClearAlpha();
    }
    p.image = img;
    return p;
}

// Answers the toolkit's print dialog with Print once it has the file printer
// chosen, from a timer that runs while the dialog waits.
class PrintDialogAnswer : public wxTimer {
public:
    PrintDialogAnswer() { Start(100); }
    void Notify() override {
        using Fn = void* (*)(...);
        auto fn = [](const char* name) { return reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, name)); };
        static const auto toplevels = fn("gtk_window_list_toplevels");
        static const auto dialogType = reinterpret_cast<unsigned long (*)()>(fn("gtk_print_unix_dialog_get_type"));
        static const auto isA = reinterpret_cast<int (*)(void*, unsigned long)>(fn("g_type_check_instance_is_a"));
        static const auto selected = fn("gtk_print_unix_dialog_get_selected_printer");
        static const auto name = reinterpret_cast<const char* (*)(void*)>(fn("gtk_printer_get_name"));
        static const auto respond = reinterpret_cast<void (*)(void*, int)>(fn("gtk_dialog_response"));
        static const auto freeList = reinterpret_cast<void (*)(void*)>(fn("g_list_free"));
        if (!toplevels || !dialogType || !isA || !selected || !name || !respond || !freeList) return;
        struct List {
            void* data;
            List* next;
            List* prev;
        };
        auto* all = static_cast<List*>(toplevels());
        for (List* l = all; l; l = l->next) {
            if (!isA(l->data, dialogType())) continue;
            void* printer = selected(l->data);
            if (printer && std::strcmp(name(printer), "Print to File") == 0) {
                Stop();
                respond(l->data, -5);  // GTK_RESPONSE_OK: Print
                break;
            }
        }
        freeList(all);
    }
};

// Saves a page as screenshots/<name>.png for a person to look at.
void KeepPicture(const Page& p, const std::string& name) {
    ::mkdir("screenshots", 0755);
    p.image.SaveFile(wxString::FromUTF8("screenshots/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

class PrintToFile : public zk::test::ZelkorInProcess {
protected:
    static void SetUpTestSuite() {
        ZelkorInProcess::SetUpTestSuite();
        // Only the toolkit's file printer: no print server is looked for.
        using GetSettings = void* (*)();
        using SetProperty = void (*)(void*, const char*, ...);
        auto get = reinterpret_cast<GetSettings>(::dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
        auto set = reinterpret_cast<SetProperty>(::dlsym(RTLD_DEFAULT, "g_object_set"));
        if (wxTheApp && get && set && get()) set(get(), "gtk-print-backends", "file", nullptr);
    }

    // The analysis example with its mesh plotted.
    static CZelkView* MeshOnScreen() {
        wxDocument* d = OpenExample("route9_analysis.med");
        auto* view = d ? dynamic_cast<CZelkView*>(d->GetFirstView()) : nullptr;
        if (!view) return nullptr;
        const zk::view::BoundCommand* plot = view->FindCommand(zk::ids::ID_PLOT_MESH);
        if (!plot || !plot->run) return nullptr;
        plot->run();
        PumpEvents(200);
        return view;
    }

    // File > Print of the view, to `svg` instead of a printer.
    static bool PrintTo(CZelkView* view, const std::string& svg) {
        std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
        wxPrintDialogData data(Docs().GetPageSetupDialogData().GetPrintData());
        wxPrintData& print = data.GetPrintData();
        print.SetPrinterName("Print to File");
        print.ConvertToNative();
        GtkPrintSettings* settings = static_cast<wxGtkPrintNativeData*>(print.GetNativeData())->GetPrintConfig();
        // The toolkit's own call, from the library the program runs on.
        using SettingsSet = void (*)(GtkPrintSettings*, const char*, const char*);
        auto set = reinterpret_cast<SettingsSet>(::dlsym(RTLD_DEFAULT, "gtk_print_settings_set"));
        if (!set || !settings) return false;
        set(settings, "output-file-format", "svg");
        const std::string uri = "file://" + svg;
        set(settings, "output-uri", uri.c_str());
        wxPrinter printer(&data);
        // The toolkit prints to a file only from its dialog: the dialog comes
        // with the file printer chosen, and is answered Print.
        PrintDialogAnswer answer;
        const bool ok = printer.Print(view->GetFrame(), printout.get(), true);
        answer.Stop();
        PumpEvents(200);
        return ok;
    }

    // The page as Print Preview draws it: the printout into a bitmap of the
    // paper's shape `width` pixels wide, for a page of `paper` printer
    // pixels (the printout scales the bitmap's DC to them).
    static Page Preview(CZelkView* view, wxSize paper, int width) {
        std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
        const double scale = static_cast<double>(width) / paper.x;
        wxBitmap bmp(width, static_cast<int>(paper.y * scale), 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout->SetPPIScreen(96, 96);
            printout->SetPPIPrinter(96, 96);
            printout->SetDC(&dc);
            printout->SetPageSizePixels(paper.x, paper.y);
            printout->SetPaperRectPixels(wxRect(0, 0, paper.x, paper.y));
            printout->OnPrintPage(1);
            printout->SetDC(nullptr);
        }
        Page p;
        p.image = bmp.ConvertToImage();
        return p;
    }
};

TEST_F(PrintToFile, TheMeshPlotPrintsWhereThePreviewShowsItWithDashedInteriorLines) {
    CZelkView* view = MeshOnScreen();
    ASSERT_NE(view, nullptr);
    const std::string svg = Scratch().File("mesh.svg");
    ASSERT_TRUE(PrintTo(view, svg)) << "the print did not go through";
    Page printed = Rasterise(svg, 2.0);
    ASSERT_GT(printed.Width(), 0) << "no page in " << svg;
    // The plot on a landscape page, as the window is wider than tall: the
    // file holds the sheet upright with the page turned on it, its top to
    // the sheet's left.
    ASSERT_EQ(Docs().GetPageSetupDialogData().GetPrintData().GetOrientation(), wxLANDSCAPE);
    if (printed.Width() < printed.Height()) printed.image = printed.image.Rotate90(true);
    KeepPicture(printed, "print-mesh-page");

    // The frame's edges at the fractions of the paper the plot gives them:
    // left of it the layer names, right of it at 0.9 of the width; its top
    // at 0.8 and its bottom at 0.15 of the height from the bottom.
    const Box box = FindBox(printed);
    const double w = printed.Width(), h = printed.Height();
    EXPECT_NEAR(box.right / w, 0.9, 0.005) << "the page is shifted sideways";
    EXPECT_NEAR(box.top / h, 0.2, 0.005);
    EXPECT_NEAR(box.bottom / h, 0.85, 0.005);
    // Every text inside the paper, clear of its edges: the depths and
    // "Depth(in)" on the right, the names on the left.
    const Box ink = Inked(printed);
    EXPECT_GT(ink.left, w * 0.01);
    EXPECT_LT(ink.right, w * 0.99) << "the right-hand labels reach the paper's edge";

    // The interior lines of the coarse right half of the mesh dashed: each
    // in many pieces, inking about half of the height.
    const std::vector<Stroke> lines = RightHalfLines(printed, box);
    ASSERT_GE(lines.size(), 3u) << "no interior lines found";
    EXPECT_EQ(SolidOnes(lines), 0) << "of " << lines.size() << " interior lines printed solid";

    // The preview of the same page: the frame at the same place, the same
    // lines dashed.
    const Page preview = Preview(view, wxSize(static_cast<int>(w) * 10, static_cast<int>(h) * 10), printed.Width());
    KeepPicture(preview, "print-mesh-preview");
    const Box shown = FindBox(preview);
    EXPECT_NEAR(shown.right / w, box.right / w, 0.005);
    EXPECT_NEAR(shown.left / w, box.left / w, 0.005);
    EXPECT_NEAR(shown.top / h, box.top / h, 0.005);
    const std::vector<Stroke> previewLines = RightHalfLines(preview, shown);
    ASSERT_GE(previewLines.size(), 3u);
    EXPECT_EQ(SolidOnes(previewLines), 0) << "of " << previewLines.size() << " interior lines shown solid";
}

}  // namespace
