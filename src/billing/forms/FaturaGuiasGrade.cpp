/*
 * Serves a list of row maps to a Qt view as text, icons and colours, and checks what is typed in
 * the date and digit edits beside it. Two lists carry the rows: `m_carregadas` keeps the load
 * order and `m_linhas` the order on screen, so loading and removing must touch both while sorting
 * rebuilds only the second. A cell is found by position: the column number picks an entry of
 * `colunas()`, whose field name is the key looked up in the row's map. The date validator rewrites
 * the text at each edit, so the slashes are its work and not the user's.
 */
#include "FaturaGuiasGrade.h"

#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "FaturaGuiasExibicao.h"
#include "ImageList.h"
#include "myProcsNumeros.h"

#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

using FaturaGuias::ColunaIcone;

// The five first columns draw an icon in place of their text.
std::optional<ColunaIcone> colunaIcone(int coluna)
{
    // The cases follow the positions of the first five entries of `colunas()`. Moving a column
    // there without changing this switch would draw the icon under the wrong title.
    switch (coluna) {
    case 0:
        return ColunaIcone::Guia;
    case 1:
        return ColunaIcone::Origem;
    case 2:
        return ColunaIcone::Status;
    case 3:
        return ColunaIcone::Valida;
    case 4:
        return ColunaIcone::Recurso;
    default:
        return std::nullopt;
    }
}

bool ehDinheiro(const QString &campo)
{
    // The names must match the spelling in `colunas()`, `VrTotalGerarl` included; otherwise the
    // column loses both its money text and its right alignment.
    return campo == u"VrTotalGerarl" || campo == u"GuRecTotRecebido" || campo == u"GuTotalGlosa";
}

QDate comoDia(const QVariant &v)
{
    // The time of day is dropped, so 08:00 and 17:00 of one day compare as equal and keep their
    // load order when sorted.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

bool ehDia(const QVariant &v)
{
    // Goes by the stored type, not by the look of the value: a date held as text is compared and
    // shown as text.
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

bool ehNumero(const QVariant &v)
{
    // Digits held as text do not count as a number, so `antes` would put "10" before "9" for them.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Ascending, an empty value first.
bool antes(const QVariant &a, const QVariant &b)
{
    // With two empty values the result is false both ways, which makes them equal;
    // `std::stable_sort` needs that to stay well defined.
    const bool va = a.isNull() || a.toString().isEmpty();
    const bool vb = b.isNull() || b.toString().isEmpty();
    if (va || vb)
        return va && !vb;
    if (ehDia(a) && ehDia(b))
        return comoDia(a) < comoDia(b);
    if (ehNumero(a) && ehNumero(b))
        return a.toDouble() < b.toDouble();
    // Also takes mixed pairs, such as a number against a text.
    return a.toString().localeAwareCompare(b.toString()) < 0;
}

} // namespace

const QList<FaturaGuiasGrade::Coluna> &FaturaGuiasGrade::colunas()
{
    // Built on the first call and kept for the program's life, so the returned reference and those
    // taken from it stay valid.
    static const QList<Coluna> c = {
        {QStringLiteral("GuTipoGuia"), QStringLiteral("Guia")},
        {QStringLiteral("GuRegTipo"), QStringLiteral("Origem")},
        {QStringLiteral("Con_Status"), QStringLiteral("Status")},
        {QStringLiteral("GuValida"), QStringLiteral("Valida")},
        {QString(), QStringLiteral("Recurso")},
        {QStringLiteral("Con_Data"), QStringLiteral("Data")},
        {QStringLiteral("GuRegOrigem"), QStringLiteral("Código Origem")},
        {QStringLiteral("PacCodigo"), QStringLiteral("Prontuário")},
        {QStringLiteral("NomePaciente"), QStringLiteral("Paciente")},
        {QStringLiteral("Med_Nome"), QStringLiteral("Médico")},
        {QStringLiteral("VrTotalGerarl"), QStringLiteral("Total")},
        {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")},
        {QStringLiteral("NumGuiaPrestador"), QStringLiteral("Número da Guia Prestador")},
        {QStringLiteral("NumGuiaOperadora"), QStringLiteral("Número da Guia Operadora")},
        {QStringLiteral("Senha"), QStringLiteral("Senha")},
        {QStringLiteral("NumCarteira"), QStringLiteral("Número da Carteira")},
        {QStringLiteral("CodigoLote"), QStringLiteral("Lote Nº")},
        {QStringLiteral("LoteSituacaoD"), QStringLiteral("Status do Lote")},
        {QStringLiteral("DataEntregue"), QStringLiteral("Data Entregue")},
        {QStringLiteral("GuDtRecebido"), QStringLiteral("Data Recebido")},
        {QStringLiteral("GuRecTotRecebido"), QStringLiteral("Valor Recebido")},
        {QStringLiteral("GuTotalGlosa"), QStringLiteral("Total da Glosa")},
        {QStringLiteral("GuTipoGuiaD"), QStringLiteral("Tipo de Guia")},
    };
    return c;
}

FaturaGuiasGrade::FaturaGuiasGrade(const ImageList *icones, QObject *parent)
    : QAbstractTableModel(parent), m_icones(icones)
{}

void FaturaGuiasGrade::carrega(const QList<QVariantMap> &linhas)
{
    beginResetModel();
    m_carregadas = linhas;
    m_linhas = linhas;
    endResetModel();
}

void FaturaGuiasGrade::limpa()
{
    carrega({});
}

void FaturaGuiasGrade::remove(int indice)
{
    if (indice < 0 || indice >= m_linhas.size())
        return;
    // A copy, since the row is gone from `m_linhas` before it is looked for in `m_carregadas`. The
    // index counts rows on screen and may differ from the load position, hence the removal by
    // value; of two identical rows either may go, as nothing tells them apart.
    const QVariantMap saindo = m_linhas.at(indice);
    beginRemoveRows({}, indice, indice);
    m_linhas.removeAt(indice);
    m_carregadas.removeOne(saindo);
    endRemoveRows();
}

QVariantMap FaturaGuiasGrade::linha(int indice) const
{
    return indice >= 0 && indice < m_linhas.size() ? m_linhas.at(indice) : QVariantMap();
}

void FaturaGuiasGrade::ordena(int coluna)
{
    if (coluna < 0 || coluna >= colunas().size())
        return;
    const QString campo = colunas().at(coluna).campo;
    beginResetModel();
    // Each sort starts from the load order and not from the previous sort, so rows with equal
    // values always stand as they were loaded. A column with an empty field stops here, which is
    // how the load order comes back.
    m_linhas = m_carregadas;
    if (!campo.isEmpty())
        std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const QVariantMap &a, const QVariantMap &b) {
            return antes(a.value(campo), b.value(campo));
        });
    endResetModel();
}

int FaturaGuiasGrade::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows; a valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int FaturaGuiasGrade::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colunas().size());
}

QVariant FaturaGuiasGrade::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const QVariantMap &l = m_linhas.at(index.row());
    const Coluna &c = colunas().at(index.column());
    const auto icone = colunaIcone(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        // The icon columns give no text, though their field may hold a value; the icon is painted
        // by the decoration role below.
        if (icone)
            return {};
        const QVariant v = l.value(c.campo);
        if (v.isNull() || v.toString().isEmpty())
            return QString();
        if (ehDinheiro(c.campo))
            return Forms::textoMoeda(DinheiroBanco::le(v));
        if (ehDia(v))
            return comoDia(v).toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    }
    case Qt::DecorationRole: {
        if (!icone || !m_icones)
            return {};
        // The icon is chosen from the whole row, not just from the column's field; a negative
        // index leaves the cell blank.
        const int i = FaturaGuias::icone(*icone, l);
        return i >= 0 ? QVariant(m_icones->icon(i)) : QVariant();
    }
    // Gives code outside the painting the icon's index, with -1 for a text column.
    case Qt::UserRole:
        return icone ? FaturaGuias::icone(*icone, l) : -1;
    case Qt::BackgroundRole:
        return FaturaGuias::corDaLinha(l).fundo;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return ehDinheiro(c.campo) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FaturaGuiasGrade::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < colunas().size())
        return colunas().at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags FaturaGuiasGrade::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

DataValidador::DataValidador(const QDate &primeiroDia, QObject *parent) : QValidator(parent), m_primeiro(primeiroDia)
{}

QValidator::State DataValidador::validate(QString &input, int &pos) const
{
    // The text is reduced to its digits and built anew: "12032024" becomes "12/03/2024" and
    // "12032" becomes "12/03/2".
    QString digitos;
    for (const QChar c : input) {
        if (c.isDigit())
            digitos += c;
        else if (c != u'/' && c != u' ')
            return Invalid;
    }
    if (digitos.size() > 8)
        return Invalid;
    // Noted before the rebuild, which puts a slash only in front of a following digit; without it
    // a slash typed after "12" would vanish at once.
    const bool barraNoFim = input.endsWith(u'/');
    QString texto;
    for (int i = 0; i < digitos.size(); ++i) {
        if (i == 2 || i == 4)
            texto += u'/';
        texto += digitos.at(i);
    }
    if (barraNoFim && (digitos.size() == 2 || digitos.size() == 4))
        texto += u'/';
    // A cursor at the end must follow the slashes put in: "120" with the cursor at 3 becomes
    // "12/0" with it at 4. Elsewhere it keeps its position, cut to the new length.
    const bool noFim = pos >= input.size();
    input = texto;
    pos = noFim ? int(texto.size()) : std::min<int>(pos, int(texto.size()));
    // An empty edit is a valid answer, so the date can be left out.
    if (digitos.isEmpty())
        return Acceptable;
    if (digitos.size() < 8)
        return Intermediate;
    // Checked only once all eight digits are there; 31/02/2024 fails, and the edit then refuses
    // the last digit.
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid() || (m_primeiro.isValid() && d < m_primeiro))
        return Invalid;
    return Acceptable;
}

void DataValidador::fixup(QString &input) const
{
    // Works on a copy because `validate` rewrites its argument; an acceptable input is left as it
    // was.
    int pos = int(input.size());
    QString copia = input;
    if (validate(copia, pos) != Acceptable)
        input.clear();
}

namespace FaturaGuiasCampos {

void data(QLineEdit *edit, const QDate &primeiroDia)
{
    // `setValidator` takes no ownership; the edit as parent is what deletes the validator.
    edit->setValidator(new DataValidador(primeiroDia, edit));
    // Eight digits and two slashes.
    edit->setMaxLength(10);
    edit->setPlaceholderText(QStringLiteral("  /  /    "));
}

void digitos(QLineEdit *edit)
{
    // An empty text passes, and 18 digits still fit a signed 64-bit integer, whose largest value
    // has 19.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), edit));
    edit->setMaxLength(18);
}

} // namespace FaturaGuiasCampos
