#pragma once

#include <QIcon>

// The pictures of the toolbar buttons.
enum class ToolbarPicture {
    CreateNew,
    PreviousInvoice,
    PrintPreview,
    PrintInvoice,
    EmailInvoice,
    SalesJournal,
    CustomerList,
    ProductList,
    ProfitAnalysis,
    Settings,
};

// The desktop theme's icon for the picture, or a small drawing of our own
// where the theme has none.
QIcon ToolbarIcon(ToolbarPicture picture);

// Our own drawing alone.
QIcon DrawnToolbarIcon(ToolbarPicture picture);
