/*
 * Builds and runs the profit analysis dialog for the invoice shown. RunProfitAnalysis checks the
 * invoice's total, then runs AnalyseProfit over the product table in the context's folder. A
 * refused invoice or a failed analysis gets a critical message and no window. Only on success are
 * the figures turned into captions in the current regional form and handed to
 * ProfitAnalysisWindow. The window computes nothing itself: it lays out the four captions under a
 * title row between coloured bands, sizes and places itself in twips, and then runs modally
 * through the platform.
 */
#include "ui/reports/profit_analysis_window.h"

#include "base/regional_settings.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/app_context.h"
#include "ui/common/help_key.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"
#include "ui/main/toolbar_icons.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's designed size and its offset from the main window's top-left corner, in twips;
// Twips converts them to pixels for the screen in use.
constexpr int WindowWidth = 4755; // twips
constexpr int WindowHeight = 4170;
constexpr int BelowMainWindow = 2000;
constexpr int RightOfMainWindow = 2500;

// A strip of fixed pixel height painted through the palette's Window role; without
// autoFillBackground the colour would not be drawn.
QFrame* band(const QColor& colour, int height) {
    auto* frame = new QFrame;
    frame->setFixedHeight(height);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    return frame;
}

} // namespace

ProfitAnalysisWindow::ProfitAnalysisWindow(const ProfitCaptions& captions, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ProfitAnalysis"));
    setWindowTitle(ProfitAnalysisTitle);
    UseDesignBackground(*this, QColor(204, 255, 204));
    setAutoFillBackground(true);

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("imgProfitAnalysis"));
    picture->setPixmap(ToolbarIcon(ToolbarPicture::ProfitAnalysis).pixmap(32, 32));
    picture->setToolTip(QStringLiteral(" Profit Analysis (Ctrl-A) "));
    auto* title = new QLabel(ProfitAnalysisTitle);
    title->setFont(FontByName(QStringLiteral("Arial"), 12, true));
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(title, 1);

    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(8);
    // value refers into captions, so the table is valid only during this constructor; each QLabel
    // keeps its own copy of the text.
    const struct {
        const char* caption;
        const char* name;
        const QString& value;
    } figures[] = {
        {"Charged . . . . . . . . . . .", "QC_Sell", captions.charged},
        {"Cost of Goods Sold . . .", "QC_Cost", captions.cost},
        {"Profit . . . . . . . . . . . . .", "QC_Profit", captions.profit},
        {"Gross Margin . . . . . . .", "QC_Margin", captions.margin},
    };
    int row = 0;
    // Rows appear in table order, with the caption in column 0 and the right-aligned value in
    // column 1; the object names give each value label a fixed name to find it by.
    for (const auto& figure : figures) {
        rows->addWidget(new QLabel(QString::fromLatin1(figure.caption)), row, 0);
        auto* value = new QLabel(figure.value);
        value->setObjectName(QString::fromLatin1(figure.name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(value, row, 1);
        ++row;
    }

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band(QColor(0, 128, 0), 4));
    layout->addLayout(top);
    layout->addWidget(band(QColor(0, 100, 0), 1));
    layout->addLayout(rows);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addWidget(band(QColor(255, 204, 0), 4));

    // The designed size is the minimum; when fonts make the layout's size hint larger, the fixed
    // size grows to that hint so nothing is clipped.
    setFixedSize(Twips::of(this).toPixels(WindowWidth, WindowHeight).expandedTo(sizeHint()));
    // Without a main window the dialog keeps the position Qt gives it.
    if (mainWindow) {
        const Twips twips = Twips::of(mainWindow);
        move(mainWindow->pos() +
             QPoint(twips.toPixelsX(RightOfMainWindow), twips.toPixelsY(BelowMainWindow)));
    }
}

void RunProfitAnalysis(AppContext& context, const InvoiceRecord& shown, QWidget* mainWindow) {
    Prompter& prompter = context.platform().prompter;
    if (!ProfitAnalysisAvailable(shown.Total)) {
        prompter.message(ProfitNeedsCompletedInvoice, ProfitAnalysisTitle, MessageButtons::Ok,
                         MessageIcon::Critical);
        return;
    }
    // Any failure from the analysis is shown in place of the window, with its own message and
    // title.
    const ProfitResult result = AnalyseProfit(ProfitProductTable(context.folder()), shown);
    if (result.failure) {
        prompter.message(result.failure->message, ProfitFailureTitle, MessageButtons::Ok,
                         MessageIcon::Critical);
        return;
    }
    ProfitAnalysisWindow window(ProfitCaptionsOf(result.figures, RegionalSettings::current()),
                                mainWindow);
    // The help key is installed before the modal run so that it works while the dialog is open.
    InstallHelpKey(window, context.platform().help, HelpTopic::ProfitAnalysis);
    context.platform().modal.runDialog(window);
}
