/*
 * Shows the format of a paragraph in a dialog and writes back just what the user altered. SetAttr
 * fills the boxes and keeps a snapshot of what they then hold; GetAttr compares the boxes with
 * that snapshot and calls a setter for each difference. Alignment is tracked by a flag set on a
 * click, since its three items cannot show each possible value. SetAttr therefore has to run
 * before GetAttr, an order FormatParagraph arranges by handing both to the shared dialog runner.
 */
#include "ParagraphFormatFormU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <memory>

#include "Dialogs.h"
#include "RichEditDialogs.h"

namespace ParagraphFormatFormU {

// The range is set before any value arrives, so a later setValue outside it is clamped to the
// nearest bound. SetAttr relies on this when it takes its snapshot.
static QSpinBox *wholeNumberBox(QWidget *parent, const QString &name, int minimum, int maximum, int step = 1)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setAlignment(Qt::AlignRight);
    return box;
}

TParagraphFormatForm::TParagraphFormatForm(QWidget *parent) : QDialog(parent)
{
    RichEdit::setUpFormatDialog(this, QStringLiteral("ParagraphFormatForm"), QStringLiteral("Parágrafo"));

    IndentBox = new QGroupBox(QStringLiteral(" Indentação"), this);
    IndentBox->setObjectName(QStringLiteral("IndentBox"));
    auto *indents = new QFormLayout(IndentBox);
    // No bounds are set on the indents: the whole range of an integer.
    LeftIndent = wholeNumberBox(IndentBox, QStringLiteral("LeftIndent"), INT_MIN, INT_MAX);
    RightIndent = wholeNumberBox(IndentBox, QStringLiteral("RightIndent"), INT_MIN, INT_MAX);
    FirstIndent = wholeNumberBox(IndentBox, QStringLiteral("FirstIndent"), INT_MIN, INT_MAX);
    indents->addRow(QStringLiteral("&Esquerda: "), LeftIndent);
    indents->addRow(QStringLiteral("&Direita: "), RightIndent);
    indents->addRow(QStringLiteral("&Primeira: "), FirstIndent);

    Alignment = new QGroupBox(QStringLiteral("Alinhamento"), this);
    Alignment->setObjectName(QStringLiteral("Alignment"));
    AlignmentItems = new QButtonGroup(Alignment);
    auto *alignments = new QVBoxLayout(Alignment);
    // The order matters: the position becomes the button id, which GetAttr casts straight to
    // RichEdit::Alignment and SetAttr uses to pick the button. Reordering the captions alone would
    // store the wrong alignment.
    const char *items[] = {"Esquerda", "Direita", "Centro"};
    for (int i = 0; i < 3; ++i) {
        auto *rb = new QRadioButton(QString::fromUtf8(items[i]), Alignment);
        rb->setObjectName(QStringLiteral("Alignment%1").arg(i));
        AlignmentItems->addButton(rb, i);
        alignments->addWidget(rb);
    }
    // setChecked does not emit idClicked, so neither this default nor the selection made in
    // SetAttr counts as a choice by the user.
    AlignmentItems->button(0)->setChecked(true);
    // Mouse and keyboard alike (arrow keys click the item they move to).
    connect(AlignmentItems, &QButtonGroup::idClicked, this, [this] { m_alignmentChosen = true; });

    SpacingBox = new QGroupBox(QStringLiteral("Espaçamento"), this);
    SpacingBox->setObjectName(QStringLiteral("SpacingBox"));
    auto *spacing = new QFormLayout(SpacingBox);
    SpaceBefore = wholeNumberBox(SpacingBox, QStringLiteral("SpaceBefore"), 0, INT_MAX);
    SpaceAfter = wholeNumberBox(SpacingBox, QStringLiteral("SpaceAfter"), 0, INT_MAX);
    LineSpacing = wholeNumberBox(SpacingBox, QStringLiteral("LineSpacing"), 0, INT_MAX, 5);
    spacing->addRow(QStringLiteral("Espaço &Antes: "), SpaceBefore);
    spacing->addRow(QStringLiteral("Espaço &depois: "), SpaceAfter);
    spacing->addRow(QStringLiteral("Espaço entre linhas: "), LineSpacing);

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Push buttons in a dialog are auto-default, so a focused Cancelar would otherwise take over
    // the Enter key from OK.
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(IndentBox, 0, 0);
    grid->addWidget(Alignment, 0, 1);
    grid->addWidget(SpacingBox, 1, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 1, 1);
    resize(393, 216);

    // Comes last because it works on SpacingBox, which must exist by then.
    FormCreate();
}

void TParagraphFormatForm::FormCreate()
{
    // Disabling the group box disables the three spacing boxes inside it; their values then stay
    // as SetAttr left them and GetAttr writes none of them.
    SpacingBox->setEnabled(RichEdit::RichEditVersion > 1);
}

// Can be called again for another paragraph: the flag and the snapshot are both renewed, so
// earlier edits are forgotten.
void TParagraphFormatForm::SetAttr(const RichEdit::TParaAttributes &paragraph)
{
    LeftIndent->setValue(paragraph.leftIndent());
    RightIndent->setValue(paragraph.rightIndent());
    FirstIndent->setValue(paragraph.firstIndent());
    // Justified (3) has no item of its own: it shows as the last item.
    m_alignmentShown = paragraph.alignment();
    m_alignmentChosen = false;
    // The clamp keeps the id among the existing buttons, as button() returns null for an unknown
    // id. Alignment 3 becomes 2 and checks "Centro".
    AlignmentItems->button(std::clamp<int>(m_alignmentShown, 0, 2))->setChecked(true);
    SpaceBefore->setValue(paragraph.spaceBefore());
    SpaceAfter->setValue(paragraph.spaceAfter());
    LineSpacing->setValue(paragraph.lineSpacing());
    // Read back from the boxes and not from the paragraph, because a box may hold a clamped value.
    // A spacing of -4 would show as 0; comparing with -4 would look like an edit and overwrite the
    // paragraph, comparing with 0 does not.
    m_shown = {LeftIndent->value(),  RightIndent->value(), FirstIndent->value(),
               SpaceBefore->value(), SpaceAfter->value(),  LineSpacing->value()};
}

// If the left indent was shown as 10 and now reads 12, setLeftIndent(12) is the single call made.
// A value changed and then typed back to what was shown counts as untouched.
void TParagraphFormatForm::GetAttr(RichEdit::TParaAttributes &paragraph) const
{
    QTextCursor oneStep(paragraph.editor()->document()); // undone as one change
    // The edit block belongs to the document, so it also gathers changes made through other
    // cursors. It must be closed by endEditBlock below, so an early return must not be added
    // between the two.
    oneStep.beginEditBlock();
    if (LeftIndent->value() != m_shown.left)
        paragraph.setLeftIndent(LeftIndent->value());
    if (RightIndent->value() != m_shown.right)
        paragraph.setRightIndent(RightIndent->value());
    if (FirstIndent->value() != m_shown.first)
        paragraph.setFirstIndent(FirstIndent->value());
    // Unless the user chose an item, the paragraph keeps its alignment (justified included).
    if (m_alignmentChosen)
        paragraph.setAlignment(static_cast<RichEdit::Alignment>(std::max(0, AlignmentItems->checkedId())));
    if (SpaceBefore->value() != m_shown.before)
        paragraph.setSpaceBefore(SpaceBefore->value());
    if (SpaceAfter->value() != m_shown.after)
        paragraph.setSpaceAfter(SpaceAfter->value());
    // A typed spacing is "at least" that many points (0: single); untouched, the paragraph
    // keeps its rule and spacing, whatever the rule.
    if (LineSpacing->value() != m_shown.line)
        paragraph.setLineSpacing(LineSpacing->value() > 0 ? RtfFormat::LineAtLeast : RtfFormat::LineSingle,
                                 LineSpacing->value());
    oneStep.endEditBlock();
}

// Both callbacks hold the caller's paragraph by reference, so the values written after OK go to
// the same object the dialog was filled from.
bool FormatParagraph(RichEdit::TParaAttributes &paragraph)
{
    return RichEdit::runFormatDialog<TParagraphFormatForm>([&](TParagraphFormatForm &d) { d.SetAttr(paragraph); },
                                                           [&](TParagraphFormatForm &d) { d.GetAttr(paragraph); });
}

} // namespace ParagraphFormatFormU
