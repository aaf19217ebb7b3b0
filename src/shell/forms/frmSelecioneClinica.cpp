/*
 * Fills a two-column table from a clinic dataset that the caller owns and hands over by pointer.
 * The constructor copies logos and names into the table once, so a later change of the dataset
 * does not show in an open dialog. List row and dataset row share the same index, which lets a
 * click go straight to choose(), where the dataset is moved and the dialog accepted.
 */
#include "frmSelecioneClinica.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Guarded.h"
#include "Dataset.h"

namespace {
constexpr int kRowHeight = 72;
constexpr int kLogoSize = 64;
constexpr int kVisibleRows = 4;
} // namespace

TSelecioneClinica::TSelecioneClinica(Dataset *clinicas, QWidget *parent) : QDialog(parent), m_clinicas(clinicas)
{
    setObjectName(QStringLiteral("TSelecioneClinica"));
    setWindowTitle(QStringLiteral("Selecione a Clínica para atendimento"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("SELECIONE A CLÍNICA PARA A QUAL SERÁ FEITO O ATENDIMENTO"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);

    gridClinicas = new QTableWidget(this);
    gridClinicas->setObjectName(QStringLiteral("gridClinicas"));
    gridClinicas->setColumnCount(2);
    gridClinicas->horizontalHeader()->hide();
    gridClinicas->verticalHeader()->hide();
    gridClinicas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridClinicas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridClinicas->setSelectionMode(QAbstractItemView::SingleSelection);
    gridClinicas->setShowGrid(false);
    gridClinicas->setIconSize(QSize(kLogoSize, kLogoSize));
    gridClinicas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridClinicas->verticalHeader()->setDefaultSectionSize(kRowHeight);
    gridClinicas->setColumnWidth(0, kRowHeight + 8);
    gridClinicas->horizontalHeader()->setStretchLastSection(true);
    gridClinicas->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Four rows of 72 pixels make 288, plus the frame's width at top and bottom, so exactly four
    // rows fit and further ones scroll.
    gridClinicas->setFixedHeight(kRowHeight * kVisibleRows + 2 * gridClinicas->frameWidth());
    gridClinicas->setMinimumWidth(460);
    layout->addWidget(gridClinicas);

    // A null or closed dataset gives an empty list, and the loop below never touches the pointer.
    const int rows = m_clinicas && m_clinicas->isOpen() ? m_clinicas->recordCount() : 0;
    gridClinicas->setRowCount(rows);
    const int logoColumn = m_clinicas ? m_clinicas->fieldIndex(QStringLiteral("Cli_Logomarca")) : -1;
    const int nameColumn = m_clinicas ? m_clinicas->fieldIndex(QStringLiteral("Cli_Fantasia")) : -1;
    const QString hint = QStringLiteral("Clique para selecionar");
    for (int i = 0; i < rows; ++i) {
        auto *logo = new QTableWidgetItem;
        QPixmap pixmap;
        // Empty or unreadable image bytes make loadFromData return false; the row then has no
        // picture, but still gets its item, tool tip and click.
        if (logoColumn >= 0 && pixmap.loadFromData(m_clinicas->valueAt(i, logoColumn).toByteArray()))
            logo->setIcon(QIcon(pixmap.scaled(kLogoSize, kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        logo->setToolTip(hint);
        gridClinicas->setItem(i, 0, logo);
        auto *name = new QTableWidgetItem(nameColumn >= 0 ? m_clinicas->valueAt(i, nameColumn).toString() : QString());
        name->setToolTip(hint);
        QFont nf = name->font();
        nf.setPointSize(nf.pointSize() + 3);
        name->setFont(nf);
        gridClinicas->setItem(i, 1, name);
    }
    // Shows the dataset's current row as selected. This comes before the click handler is
    // connected and does not choose anything by itself.
    if (m_clinicas && m_clinicas->recNo() >= 0)
        gridClinicas->selectRow(m_clinicas->recNo());
    Forms::connectHandler(gridClinicas, &QTableWidget::cellClicked, this, [this](int row) { choose(row); });
}

void TSelecioneClinica::choose(int index)
{
    // An index outside the list leaves the dataset where it is, but the dialog still closes. The
    // move comes before accept() because the caller reads the current row once the dialog has
    // ended.
    if (m_clinicas && m_clinicas->isOpen() && index >= 0 && index < m_clinicas->recordCount())
        m_clinicas->moveTo(index);
    accept();
}
