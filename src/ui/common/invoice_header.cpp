/*
 * Fills the header control with the generated letterhead while the factory header applies.
 * Otherwise it loads the saved file, and clears the control when loading fails.
 */
#include "ui/common/invoice_header.h"

#include "platform/rtf/rich_text_control.h"
#include "store/data_folder.h"
#include "store/letterhead.h"

bool LoadInvoiceHeader(RichTextControl& header, const DataFolder& folder,
                       const QString& programFolder, const BusinessSettings& business) {
    if (IsFactoryHeader(folder, programFolder)) {
        header.setRtf(LetterheadRtf(business));
        return true;
    }
    if (!header.loadFile(folder.filePath(HeaderFileName)))
        header.clear();
    return false;
}
