// A keystroke in the Text window, as far as the main window's slot picture goes: the document's
// text changes, the view lays the text out again and the slot paints itself again, over a 24-megapixel
// picture. The picture itself is drawn from a display-sized copy made once, so a keystroke costs
// the text alone. Floor: the same paint with the text unchanged. Target: at most 16 ms a
// keystroke (one frame at 60 Hz).

#include "BenchPictures.h"
#include "ProcessRun.h"
#include "app/ui/DocumentView.h"
#include "base/ProgramFolder.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/FaceTexts.h"
#include "document/StatusLine.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessaly;

namespace {

constexpr int Keystrokes = 60;

double milliseconds(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    SettingsFile settings(folder.settingsFile());
    QtPrinter printer;
    QMainWindow window;
    ModeForm form;
    form.setupForm(&window);
    CoverDocument document;
    CoverHistory history(document);
    StatusLine status;
    const ModeContext context{form, window, document, history, status, settings, folder, printer};
    new DocumentView(context, &window);
    window.show();

    CoverLayout layout;
    const CoverType* type = CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"));
    type->writeGeometry(layout);
    document.setCoverType(*type, layout);
    document.loadPicture(1, bench::photo(1), QString());
    FaceTexts::add(document, FaceKind::Front, FaceTexts::title(QStringLiteral("T")), false, false);
    PictureDisplay* slot = form.Image1;
    slot->grab(); // the display-sized copy is made here, once
    if (slot->picture().isNull() || slot->texts().isEmpty()) {
        std::fprintf(stderr, "the slot shows no picture or no text\n");
        return 1;
    }

    const QString typed = QStringLiteral("The Long Way Round — a journey in sixty keys, typed one by one");
    std::vector<double> keystroke, floor;
    for (int i = 0; i < Keystrokes; ++i) {
        std::vector<TextItem> texts = document.texts(1);
        texts.front().text = typed.left(1 + i % typed.size());
        if (i % 2) {
            floor.push_back(milliseconds([&] { slot->grab(); }));
            keystroke.push_back(milliseconds([&] {
                document.setTexts(1, texts);
                slot->grab();
            }));
        } else {
            keystroke.push_back(milliseconds([&] {
                document.setTexts(1, texts);
                slot->grab();
            }));
            floor.push_back(milliseconds([&] { slot->grab(); }));
        }
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < keystroke.size(); ++i)
        ratios.push_back(keystroke[i] / floor[i]);
    const double median = bench::median(keystroke);
    std::printf("keystroke redraw over a %dx%d picture: median %.2f ms  min %.2f ms  (%d keystrokes)  "
                "target <= 16 ms %s\n",
                bench::Width, bench::Height, median, *std::min_element(keystroke.begin(), keystroke.end()), Keystrokes,
                median <= 16 ? "OK" : "MISSED");
    std::printf("%-34s ratio to a grab without change: median %.2f  min %.2f\n", "", bench::median(ratios),
                *std::min_element(ratios.begin(), ratios.end()));
    return 0;
}
