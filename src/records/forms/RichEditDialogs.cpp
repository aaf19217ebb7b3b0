/*
 * Builds the modeless find and replace windows and the modal list of paste formats, and gives
 * other dialogs a shared look. The find and replace window does no searching itself: a click reads
 * the fields and check boxes at that moment, turns them into Qt find flags and hands them to the
 * editor control. One class serves both modes, and the widgets a mode lacks stay null, so shared
 * code tests those pointers first. The paste list keeps its formats in row order, so the chosen
 * row is an index into them.
 */
#include "RichEditDialogs.h"

#include "Guarded.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace RichEdit {

TFindReplaceDialog::TFindReplaceDialog(TRichEditControl *editor, Mode mode, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_mode(mode)
{
    setObjectName(mode == Find ? QStringLiteral("FindDialog") : QStringLiteral("ReplaceDialog"));
    setWindowTitle(mode == Find ? QStringLiteral("Localizar") : QStringLiteral("Substituir"));
    setModal(false);

    auto *grid = new QGridLayout(this);
    auto *lblFind = new QLabel(QStringLiteral("Locali&zar:"), this);
    edtFindText = new QLineEdit(this);
    edtFindText->setObjectName(QStringLiteral("edtFindText"));
    lblFind->setBuddy(edtFindText);
    grid->addWidget(lblFind, 0, 0);
    grid->addWidget(edtFindText, 0, 1);
    // Counts the grid rows in use, which the button column later spans. Both modes end at 4: find
    // has the text, two check boxes and the direction box, replace has two text fields and two
    // check boxes.
    int row = 1;
    if (mode == Replace) {
        auto *lblReplace = new QLabel(QStringLiteral("Substituir p&or:"), this);
        edtReplaceText = new QLineEdit(this);
        edtReplaceText->setObjectName(QStringLiteral("edtReplaceText"));
        lblReplace->setBuddy(edtReplaceText);
        grid->addWidget(lblReplace, row, 0);
        grid->addWidget(edtReplaceText, row, 1);
        ++row;
    }
    chkWholeWord = new QCheckBox(QStringLiteral("Localizar somente palavras &inteiras"), this);
    chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    chkMatchCase = new QCheckBox(QStringLiteral("Diferenciar &maiúsculas de minúsculas"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    grid->addWidget(chkWholeWord, row++, 0, 1, 2);
    grid->addWidget(chkMatchCase, row++, 0, 1, 2);
    if (mode == Find) {
        auto *direction = new QGroupBox(QStringLiteral("Direção"), this);
        auto *dl = new QHBoxLayout(direction);
        rbUp = new QRadioButton(QStringLiteral("A&cima"), direction);
        rbUp->setObjectName(QStringLiteral("rbUp"));
        rbDown = new QRadioButton(QStringLiteral("A&baixo"), direction);
        rbDown->setObjectName(QStringLiteral("rbDown"));
        // With down checked at the start, flags() leaves FindBackward out until the user picks the
        // other direction. The two radio buttons exclude each other because they share the group
        // box as parent.
        rbDown->setChecked(true);
        dl->addWidget(rbUp);
        dl->addWidget(rbDown);
        grid->addWidget(direction, row++, 0, 1, 2);
    }

    auto *buttons = new QVBoxLayout;
    btnFindNext = new QPushButton(QStringLiteral("&Localizar próxima"), this);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    btnFindNext->setDefault(true);
    buttons->addWidget(btnFindNext);
    if (mode == Replace) {
        btnReplace = new QPushButton(QStringLiteral("&Substituir"), this);
        btnReplace->setObjectName(QStringLiteral("btnReplace"));
        btnReplaceAll = new QPushButton(QStringLiteral("Substituir &tudo"), this);
        btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
        buttons->addWidget(btnReplace);
        buttons->addWidget(btnReplaceAll);
    }
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, row, 1);

    // Connected only after the buttons exist, because updateButtons() uses them.
    Forms::connectHandler(edtFindText, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    Forms::connectHandler(btnFindNext, &QPushButton::clicked, this, [this] { m_editor->findNext(edtFindText->text(), flags()); });
    if (mode == Replace) {
        Forms::connectHandler(btnReplace, &QPushButton::clicked, this, [this] {
            m_editor->replaceNext(edtFindText->text(), edtReplaceText->text(), flags());
        });
        Forms::connectHandler(btnReplaceAll, &QPushButton::clicked, this, [this] {
            m_editor->replaceAll(edtFindText->text(), edtReplaceText->text(), flags());
        });
    }
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged reports only later changes, so without this call the buttons would start enabled
    // over an empty field.
    updateButtons();
}

// May be called again while the dialog is open: it refills the fields and brings the window to the
// front. The check boxes and the direction keep what the user last chose.
void TFindReplaceDialog::start(const QString &findText, const QString &replaceText)
{
    edtFindText->setText(findText);
    if (edtReplaceText)
        edtReplaceText->setText(replaceText);
    // Selected, so that typing replaces the proposed text at once.
    edtFindText->selectAll();
    show();
    raise();
    activateWindow();
    edtFindText->setFocus();
}

QTextDocument::FindFlags TFindReplaceDialog::flags() const
{
    QTextDocument::FindFlags f;
    if (chkWholeWord->isChecked())
        f |= QTextDocument::FindWholeWords;
    if (chkMatchCase->isChecked())
        f |= QTextDocument::FindCaseSensitively;
    // rbUp is null in the replace dialog, so replacing runs forward. In the find dialog, whole
    // words and up checked together give FindWholeWords | FindBackward.
    if (rbUp && rbUp->isChecked())
        f |= QTextDocument::FindBackward;
    return f;
}

void TFindReplaceDialog::updateButtons()
{
    const bool any = !edtFindText->text().isEmpty();
    btnFindNext->setEnabled(any);
    // Both replace buttons are created together, so testing one covers the other.
    if (btnReplace) {
        btnReplace->setEnabled(any);
        btnReplaceAll->setEnabled(any);
    }
}

// Cancel, Escape and the window's close button all arrive here through reject(). closed() is
// emitted after the base class has hidden the dialog, so a listener can move the focus elsewhere.
void TFindReplaceDialog::done(int result)
{
    QDialog::done(result);
    Q_EMIT closed();
}

TPasteSpecialDialog::TPasteSpecialDialog(const QList<TRichEditControl::PasteFormat> &formats, QWidget *parent)
    : QDialog(parent), m_formats(formats)
{
    setObjectName(QStringLiteral("PasteSpecialDialog"));
    setWindowTitle(QStringLiteral("Colar especial"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("&Como:"), this));
    lstFormats = new QListWidget(this);
    lstFormats->setObjectName(QStringLiteral("lstFormats"));
    // The rows must keep the order of m_formats, since chosen() uses the row number as its index.
    for (TRichEditControl::PasteFormat f : formats)
        lstFormats->addItem(formatName(f));
    if (!formats.isEmpty())
        lstFormats->setCurrentRow(0);
    layout->addWidget(lstFormats);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // With no formats there is no current row, and OK stays disabled.
    btnOK->setEnabled(!formats.isEmpty());
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFormats, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Falls back to plain text when no row is current (row -1), so callers must check for an empty
// format list themselves if they want nothing pasted then.
TRichEditControl::PasteFormat TPasteSpecialDialog::chosen() const
{
    const int row = lstFormats->currentRow();
    return row >= 0 && row < m_formats.size() ? m_formats.at(row) : TRichEditControl::PastePlainText;
}

QString TPasteSpecialDialog::formatName(TRichEditControl::PasteFormat format)
{
    switch (format) {
    case TRichEditControl::PasteRtf: return QStringLiteral("Texto formatado (RTF)");
    case TRichEditControl::PasteHtml: return QStringLiteral("Texto formatado (HTML)");
    case TRichEditControl::PasteImage: return QStringLiteral("Imagem");
    case TRichEditControl::PastePlainText: return QStringLiteral("Texto sem formatação");
    }
    // Reached only by a value outside the enumerators above. A new format needs its own case, or
    // its row in the list stays blank.
    return {};
}

void setUpFormatDialog(QDialog *dialog, const QString &objectName, const QString &caption)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(caption);
    // Replaces all the window flags at once, and Qt hides a visible window when they change, so
    // this belongs before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setAutoFillBackground(true);
    // Starts from the dialog's own palette, so that only the window colour differs. Child widgets
    // without a palette or font of their own take over both from the dialog.
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, Qt::white);
    dialog->setPalette(pal);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSize(9);
    dialog->setFont(f);
}

} // namespace RichEdit
