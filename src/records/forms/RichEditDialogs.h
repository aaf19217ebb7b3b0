#pragma once
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QTextDocument>

#include "Dialogs.h"
#include "RichEditControl.h"
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace RichEdit {

// The control's find dialog ("Localizar") and replace dialog ("Substituir"): modeless, they
// search the control they belong to and stay open until closed.
class TFindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Find, Replace };
    TFindReplaceDialog(TRichEditControl *editor, Mode mode, QWidget *parent);

    Mode mode() const { return m_mode; }
    void start(const QString &findText, const QString &replaceText = {});
    QTextDocument::FindFlags flags() const;

    QLineEdit *edtFindText = nullptr;
    QLineEdit *edtReplaceText = nullptr; // replace dialog only
    QCheckBox *chkWholeWord = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QRadioButton *rbUp = nullptr;        // find dialog only
    QRadioButton *rbDown = nullptr;      // find dialog only
    QPushButton *btnFindNext = nullptr;
    QPushButton *btnReplace = nullptr;    // replace dialog only
    QPushButton *btnReplaceAll = nullptr; // replace dialog only
    QPushButton *btnCancel = nullptr;

Q_SIGNALS:
    void closed();

protected:
    void done(int result) override;

private:
    void updateButtons();
    TRichEditControl *m_editor;
    Mode m_mode;
};

// The control's paste-special dialog: the forms the clipboard offers, one to choose.
class TPasteSpecialDialog : public QDialog
{
    Q_OBJECT
public:
    TPasteSpecialDialog(const QList<TRichEditControl::PasteFormat> &formats, QWidget *parent);
    TRichEditControl::PasteFormat chosen() const;
    static QString formatName(TRichEditControl::PasteFormat format);

    QListWidget *lstFormats = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    QList<TRichEditControl::PasteFormat> m_formats;
};

// The look the paragraph and tab-stops dialogs share: a fixed dialog frame, white, Segoe UI.
void setUpFormatDialog(QDialog *dialog, const QString &objectName, const QString &caption);

// Runs one of those dialogs on a paragraph: created over the active window, filled from the
// paragraph, shown modally and, only when the user chose OK, written back; freed in every
// case. True exactly when the user chose OK.
template <typename Dialog, typename Fill, typename WriteBack>
bool runFormatDialog(Fill fill, WriteBack writeBack)
{
    const std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(QApplication::activeWindow());
    fill(*dialog);
    const bool ok = Dialogs::execModal(dialog.get()) == QDialog::Accepted;
    if (ok)
        writeBack(*dialog);
    return ok;
}

} // namespace RichEdit
