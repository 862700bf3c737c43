#pragma once

#include <QObject>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The two banners over the customer frame, in one place so that at most one
// of them is seen: "CREATING NEW INVOICE" (light green, its Save button
// shown once the new invoice is edited) and "MODIFYING INVOICE" (light
// yellow).
class InvoiceBanners : public QObject {
    Q_OBJECT
public:
    // Height (twips) of a banner; it stands 700 twips above the customer frame.
    static constexpr int Height = 540;
    static constexpr int AboveCustomerFrame = 700;

    explicit InvoiceBanners(QWidget* parent);

    // Puts both banners at their common place (twips, in the parent).
    void placeAt(int left, int top, int width);

    QFrame* creatingNew() const { return m_creatingNew; }
    QFrame* modified() const { return m_modified; }
    QPushButton* createNewSave() const { return m_createNewSave; }
    QPushButton* createNewCancel() const { return m_createNewCancel; }
    QPushButton* saveModified() const { return m_saveModified; }
    QPushButton* cancelModified() const { return m_cancelModified; }

    void showCreatingNew(bool withSave);
    void hideCreatingNew();
    void showModified();
    void hideModified();
    void setCreateNewSaveVisible(bool visible);
    // Visibility as set by the program (also while the window is hidden).
    bool isCreatingNewShown() const;
    bool isModifiedShown() const;
    bool isCreateNewSaveShown() const;

private:
    QFrame* banner(QWidget* parent, const QString& name, const QString& caption,
                   const QColor& colour, QPushButton*& save, QPushButton*& cancel,
                   const QString& saveName, const QString& cancelName);

    QFrame* m_creatingNew = nullptr;
    QFrame* m_modified = nullptr;
    QPushButton* m_createNewSave = nullptr;
    QPushButton* m_createNewCancel = nullptr;
    QPushButton* m_saveModified = nullptr;
    QPushButton* m_cancelModified = nullptr;
};
