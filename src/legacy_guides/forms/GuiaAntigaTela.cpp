/*
 * Supplies the guide editors with their shared widgets and grid columns and ties edit widgets to
 * dataset fields. The free functions build named widgets or copy values out of a dataset, and keep
 * no state. The binding classes work both ways: load() puts the row's value in the widget, and a
 * signal connected in the constructor passes an edit to change(). Setting the widget from load()
 * fires the same signal, so the classes that connect one here raise the loading flag meanwhile, or
 * showing a row would count as editing it. CaixaBinding only wraps the load it inherits.
 */
#include "GuiaAntigaTela.h"

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "FormLayout.h"
#include "frmIncluiProcedimentosSADTv400.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace GuiaAntigaTela {

TGrupoOpcoes *grupo(QWidget *parent, const char *nome, const QString &titulo, const QStringList &itens, int colunas)
{
    auto *g = new TGrupoOpcoes(titulo, itens, colunas, parent);
    g->setObjectName(QLatin1String(nome));
    // The id used in the name is also the index GrupoOpcoesBinding looks up in its codes, so
    // names, items and codes must keep one order.
    for (QAbstractButton *b : g->grupo()->buttons())
        b->setObjectName(g->objectName() + QString::number(g->grupo()->id(b)));
    return g;
}

// The pointers are references, so the editor's own members are filled here and must not be used
// earlier. Qt's default tab order follows creation, so swapping these calls can change how Tab
// moves.
void botoes(QWidget *parent, QPushButton *&salvar, QPushButton *&cancelar, QPushButton *&imprime,
            const QString &textoImprime, QPushButton *&fechar)
{
    const int opcoes = Forms::BarButtonNoAutoDefault;
    salvar = Forms::button(parent, "Button1", QStringLiteral("Salvar"), opcoes);
    cancelar = Forms::button(parent, "Button2", QStringLiteral("Cancelar"), opcoes);
    imprime = Forms::button(parent, "btnConImprime", textoImprime, opcoes);
    fechar = Forms::button(parent, "Button3", QStringLiteral("Fechar"), opcoes);
}

QHBoxLayout *barra(std::initializer_list<QPushButton *> botoes)
{
    auto *l = new QHBoxLayout;
    // The stretch goes in first and takes the free width, which pushes the buttons to the right.
    // The layout has no parent yet: the caller must add it to one that will own it.
    l->addStretch(1);
    for (QPushButton *b : botoes)
        l->addWidget(b);
    return l;
}

QHBoxLayout *topo(QWidget *parent, QLabel *logo, QLabel *operadora, QLabel *titulo, QLabel *codigo)
{
    auto *l = new QHBoxLayout;
    l->addWidget(logo);
    l->addWidget(operadora);
    l->addWidget(titulo, 1);
    l->addWidget(new QLabel(QStringLiteral("Código:"), parent));
    l->addWidget(codigo);
    return l;
}

QList<GridColumn> colunasProcedimentos(const QString &seq, const QString &repasse, const QString &tituloRepasse)
{
    // The grid follows the order of this list, not the numbers in the headings: 27 stands before
    // 26, and 20 comes after 25.
    return {{seq, QStringLiteral("Seq. Ref.")},
            {QStringLiteral("Pro_Codigo"), QStringLiteral("21-Código")},
            {QStringLiteral("Pro_Nome"), QStringLiteral("22-Descrição"), 240},
            {QStringLiteral("Pro_Qtde"), QStringLiteral("23-Qtde")},
            {QStringLiteral("Pro_ValorUnit"), QStringLiteral("27-Vr. Unit")},
            {QStringLiteral("Pro_Red"), QStringLiteral("26-%")},
            {QStringLiteral("Pro_ValorTotal"), QStringLiteral("28-Vr. Tot")},
            {QStringLiteral("Pro_Data"), QStringLiteral("17-Data")},
            {QStringLiteral("Pro_HrIni"), QStringLiteral("18-Hr. Ini")},
            {QStringLiteral("Pro_HrFim"), QStringLiteral("19-Hr Fim")},
            {QStringLiteral("Pro_Via"), QStringLiteral("24-Via")},
            {QStringLiteral("Pro_Tec"), QStringLiteral("25-Tec")},
            {QStringLiteral("Pro_TabelaTISS"), QStringLiteral("20-Tabela")},
            {repasse, tituloRepasse},
            {QStringLiteral("Pro_VrFilme"), QStringLiteral("Filme R$")},
            {QStringLiteral("Pro_VrUCO"), QStringLiteral("UCO R$")}};
}

QList<GridColumn> colunasProfissionais(const QString &seq, const QString &codigo)
{
    return {{seq, QStringLiteral("29-Seq. Ref")},
            {QStringLiteral("Grau_ID"), QStringLiteral("30-Grau Part.")},
            {codigo, QStringLiteral("31-Código na Operadora ou CPF")},
            {QStringLiteral("Med_Nome"), QStringLiteral("32-Nome do Profissional"), 240},
            {QStringLiteral("Med_CRMTabTISS"), QStringLiteral("33-Conselho")},
            {QStringLiteral("Med_CRMNum"), QStringLiteral("34-Num. Conselho")},
            {QStringLiteral("Med_CRMUF"), QStringLiteral("35-UF Conselho")},
            {QStringLiteral("Cbo_Codigo"), QStringLiteral("36-Código CBO")}};
}

QString codigoDe(const QStringList &codigos, int item)
{
    // Both ends are checked because -1 stands for no choice. With three codes, item 2 gives the
    // last one, while -1 and 3 give an empty string.
    return item >= 0 && item < codigos.size() ? codigos.at(item) : QString();
}

QVariantMap linhaAtual(const Dataset &ds)
{
    QVariantMap m;
    // A closed set, an empty one and one that stands on no row all give an empty map, so value()
    // is read only on a real row.
    if (!ds.isOpen() || ds.isEmpty() || ds.recNo() < 0)
        return m;
    for (const QString &f : ds.fieldNames())
        m.insert(f, ds.value(f));
    return m;
}

QString mostraOperadora(const Dataset &op, QLabel *nome, QLabel *logo)
{
    const bool temOp = op.isOpen() && !op.isEmpty();
    nome->setText(temOp ? op.value(QStringLiteral("Op_Nome")).toString() : QString());
    // Bytes that are empty or not a readable picture give a null image. The label then gets an
    // empty pixmap, so the logo of an earlier operator doesn't stay on screen.
    const QImage imagem = temOp ? QImage::fromData(op.value(QStringLiteral("Op_Logomarca")).toByteArray()) : QImage();
    // The picture is fitted to the label's present size, which must be set before this call. A
    // 200x100 logo in a 100x100 label becomes 100x50.
    logo->setPixmap(imagem.isNull() ? QPixmap()
                                    : QPixmap::fromImage(imagem).scaled(logo->size(), Qt::KeepAspectRatio));
    return temOp ? op.value(QStringLiteral("Op_RegANS")).toString() : QString();
}

GrupoOpcoesBinding::GrupoOpcoesBinding(TGrupoOpcoes *grupo, const QString &campo, const QStringList &codigos)
    : FieldBinding(grupo, campo), m_grupo(grupo), m_codigos(codigos)
{
    // Moving from item 0 to item 2 toggles two buttons, and only the one switched on may write.
    // The toggle signal also comes when code makes the choice, which a click signal would not do.
    QObject::connect(grupo->grupo(), &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (!marcado || isLoading())
            return;
        if (id >= 0 && id < m_codigos.size())
            change(m_codigos.at(id));
    });
}

void GrupoOpcoesBinding::load(const QVariant &value, bool hasRow)
{
    setLoading(true);
    // With codes 1, 2 and 3, a stored " 2 " is trimmed and selects index 1. An unlisted code gives
    // -1, which clears the group but leaves the field as it is, since nothing is written while
    // loading.
    m_grupo->setItemIndex(hasRow ? int(m_codigos.indexOf(value.toString().trimmed())) : -1);
    setLoading(false);
}

void CaixaBinding::load(const QVariant &value, bool hasRow)
{
    auto *caixa = static_cast<QLineEdit *>(widget());
    // The limit is read before the inherited load and put back after it, so a change made there
    // doesn't last. QLineEdit cuts text beyond the limit: in a box of 12, a value of 20 characters
    // shows 12.
    const int limite = caixa ? caixa->maxLength() : 0;
    LineEditBinding::load(value, hasRow);
    if (caixa)
        caixa->setMaxLength(limite);
}

DataBinding::DataBinding(QDateEdit *data, const QString &campo, const QDate &vazia)
    : FieldBinding(data, campo), m_data(data), m_vazia(vazia)
{
    QObject::connect(data, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // The null keeps the date type. A real date equal to m_vazia can't be stored, because it
        // is written as null.
        if (!isLoading())
            change(d == m_vazia || !d.isValid() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(d));
    });
}

void DataBinding::load(const QVariant &value, bool hasRow)
{
    setLoading(true);
    QDate d = m_vazia;
    // A date-time value loses its time here. Null, no row or an unreadable value all end as
    // m_vazia.
    if (hasRow && !value.isNull())
        d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    m_data->setDate(d.isValid() ? d : m_vazia);
    setLoading(false);
}

ListaCodigoBinding::ListaCodigoBinding(QComboBox *lista, const QString &campo, bool mantemDesconhecido)
    : FieldBinding(lista, campo), m_lista(lista), m_mantem(mantemDesconhecido)
{
    QObject::connect(lista, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!isLoading())
            change(i < 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(m_lista->itemData(i).toString()));
    });
}

void ListaCodigoBinding::load(const QVariant &value, bool hasRow)
{
    setLoading(true);
    const QString codigo = hasRow ? value.toString().trimmed() : QString();
    const int item = codigo.isEmpty() ? -1 : m_lista->findData(codigo);
    // A blank code clears the list. An unknown one clears it too, unless m_mantem is set: then the
    // earlier item stays selected, though the field still holds the unknown code.
    if (item >= 0 || codigo.isEmpty() || !m_mantem)
        m_lista->setCurrentIndex(item);
    setLoading(false);
}

} // namespace GuiaAntigaTela
