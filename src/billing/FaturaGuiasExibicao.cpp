/*
 * Works out what the billing worklist displays: the colour of a row, its icons, the totals and the
 * filter value taken from a row. Fields are mostly read through one helper that trims them and
 * makes null empty, so a missing field matches no letter code and falls to the default of the
 * function reading it. Colours and their legend share constants, but icon numbers are written in
 * both icone and legendasIcones and must be kept in step.
 */
#include "FaturaGuiasExibicao.h"
#include "DinheiroBanco.h"

#include "FaturaGuiasPesquisa.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace FaturaGuias {

namespace {

QString texto(const QVariantMap &linha, const char *campo)
{
    // A field absent from the map gives an invalid QVariant, which also counts as null.
    const QVariant v = linha.value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The five stages' colours (TColor values written as RGB).
const CorLinha kRecebida{QColor(0x66, 0xFF, 0x66), QStringLiteral("Conta Encerrada")};
const CorLinha kFinalizado{QColor(0x9F, 0xE0, 0xFF), QStringLiteral("Lote Finalizado")};
const CorLinha kEnviado{QColor(0xC0, 0xDC, 0xC0), QStringLiteral("Lote Enviado")};
const CorLinha kAberto{QColor(0xFF, 0xFF, 0x80), QStringLiteral("Faturada em lote")};
const CorLinha kNaoFaturada{QColor(0xFF, 0x80, 0x80), QStringLiteral("Não faturada")};

} // namespace

// The receipt is tested before the lot, so it wins: GuRecSitua "P" with LoteSituacao "F" gives
// "Conta Encerrada", not "Lote Finalizado". A row with neither a known receipt nor a known lot
// state is shown as not billed.
CorLinha corDaLinha(const QVariantMap &linha)
{
    const QString rec = texto(linha, "GuRecSitua");
    if (rec == u"R" || rec == u"P" || rec == u"G")
        return kRecebida;
    const QString lote = texto(linha, "LoteSituacao");
    if (lote == u"F")
        return kFinalizado;
    if (lote == u"E")
        return kEnviado;
    if (lote == u"A")
        return kAberto;
    return kNaoFaturada;
}

QList<CorLinha> legendasCores()
{
    return {kRecebida, kFinalizado, kEnviado, kAberto, kNaoFaturada};
}

// Returns the icon number for one cell, or -1 when the row's code has none in that column.
int icone(ColunaIcone coluna, const QVariantMap &linha)
{
    switch (coluna) {
    case ColunaIcone::Guia: {
        const QString t = texto(linha, "GuTipoGuia");
        return t == u"C" ? 10 : t == u"S" ? 11 : t == u"H" ? 12 : -1;
    }
    case ColunaIcone::Origem: {
        const QVariant origem = linha.value(QStringLiteral("GuRegOrigem"));
        // An origin of -1 decides before the guide kind does: kind "O" would give 34, but with
        // this origin it gives 35.
        if (!origem.isNull() && origem.toLongLong() == -1)
            return 35;
        const QString t = texto(linha, "GuRegTipo");
        if (t == u"O" || t == u"A" || t == u"Q" || t == u"U")
            return 34;
        if (t == u"H" || t == u"N")
            return 35;
        return -1;
    }
    case ColunaIcone::Recurso: {
        const QString t = texto(linha, "GuRegTipo");
        return t == u"Q" || t == u"U" || t == u"N" ? 36 : -1;
    }
    case ColunaIcone::Status:
        // Unlike the other columns, this one has no empty case: anything but "R", a missing status
        // included, shows 38.
        return texto(linha, "Con_Status") == u"R" ? 37 : 38;
    case ColunaIcone::Valida: {
        const QString t = texto(linha, "GuValida");
        return t == u"V" ? 37 : t == u"A" ? 38 : t == u"F" ? 39 : -1;
    }
    }
    return -1;
}

bool limpaCelula(ColunaIcone coluna)
{
    return coluna != ColunaIcone::Recurso;
}

// A list of pairs and not a map, because icon 37 appears twice: it means "Realizada" in the status
// column and "Válida" in the validation column.
QList<std::pair<int, QString>> legendasIcones()
{
    return {
        {10, QStringLiteral("Consulta")},  {11, QStringLiteral("Exame")},      {12, QStringLiteral("Honorário")},
        {34, QStringLiteral("Agenda")},    {35, QStringLiteral("Prontuário")}, {36, QStringLiteral("Recurso")},
        {37, QStringLiteral("Realizada")}, {38, QStringLiteral("Pendente")},   {37, QStringLiteral("Válida")},
        {39, QStringLiteral("Liberada")},
    };
}

// Adds whole cents, so no binary fractions build up: 10.10 and 0.20 are summed as 1010 + 20 =
// 1030. Rows without an amount add nothing.
qint64 totalCentavos(const QList<QVariantMap> &linhas)
{
    qint64 soma = 0;
    for (const QVariantMap &l : linhas) {
        const QVariant v = l.value(QStringLiteral("VrTotalGerarl"));
        if (!v.isNull())
            soma += DinheiroBanco::le(v).centavos();
    }
    return soma;
}

QString textoTotal(const QList<QVariantMap> &linhas)
{
    return Dinheiro::deCentavos(totalCentavos(linhas)).textoMoeda();
}

QString textoQuantidade(int linhas)
{
    return QString::number(linhas) + QStringLiteral(" guia(s)");
}

bool recebimentoHabilitado(const QVariantMap &linha)
{
    return texto(linha, "LoteSituacao") == u"F";
}

// Builds the filter from the value the given row has in the chosen field. No value at all means
// there is nothing to filter by, which differs from a filter whose text is empty.
std::optional<FiltroEscolhido> filtroDaLinha(Filtro filtro, const QVariantMap &linha)
{
    if (semGuia(linha))
        return std::nullopt;
    switch (filtro) {
    case Filtro::Paciente:
        return FiltroEscolhido{filtro, texto(linha, "NomePaciente")};
    case Filtro::Medico:
        return FiltroEscolhido{filtro, texto(linha, "Med_Nome")};
    case Filtro::Data: {
        const QVariant v = linha.value(QStringLiteral("Con_Data"));
        // The column may arrive as a date or a date with time; both are reduced to the day, so 5
        // March at 14:30 gives "05/03/" and the year. An invalid date gives an empty text.
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return FiltroEscolhido{filtro, d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString()};
    }
    case Filtro::Atendimento:
        return FiltroEscolhido{filtro, texto(linha, "GuRegOrigem")};
    case Filtro::Lote: {
        const QString lote = texto(linha, "CodigoLote");
        // A guide outside any lot yields no filter, whereas the patient, doctor and attendance
        // cases pass an empty text on.
        if (lote.isEmpty())
            return std::nullopt;
        return FiltroEscolhido{filtro, lote};
    }
    }
    return std::nullopt;
}

} // namespace FaturaGuias
