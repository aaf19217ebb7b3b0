/*
 * Checks an individual fee guide before it is accepted and works out the limits of its date
 * fields. Conjunto::consiste gathers the line counts, from the database and then from the editor's
 * reader; the free consiste turns view and counts into the rule list and hands it to
 * GuiaRegras::executa. Rules look at the view by column name, through itemDaColuna, because
 * captions repeat between sections. The date functions stand apart from the rules and share
 * comoData, which brings the stored and typed forms of a date to a QDate.
 */
#include "HonorarioRegras.h"

#include "DbConnection.h"
#include "SADTRegras.h"

namespace HonorarioRegras {

using GuiaVista::Vista;
using GuiaRegras::Regra;
using GuiaRegras::Restricoes;

namespace {

// The first match in section order wins if a column is shown twice. The pointer leads into the
// view's own lists, so it must not be kept after the view changes or goes away.
const GuiaVista::Item *itemDaColuna(const Vista &v, const QString &coluna)
{
    for (const GuiaVista::Secao &s : v.secoes)
        for (const GuiaVista::Item &i : s.itens)
            if (i.coluna == coluna)
                return &i;
    return nullptr;
}

// A value the view shows empty (trimmed); an item the view lacks counts as empty.
Regra vazio(const Vista &v, const char *coluna, const char *legenda, const char *mensagem, bool soVisivel = false)
{
    // The key to paint is settled now, on this view, while the test looks the column up again in
    // the view it is run on. The lambda therefore captures the column name alone, by value, and
    // holds no pointer into v.
    const QString c = QString::fromLatin1(coluna);
    const QString chaveItem = chave(v, c, QString::fromUtf8(legenda));
    return {chaveItem, soVisivel,
            [c](const Vista &vista, const Restricoes &) {
                const GuiaVista::Item *i = itemDaColuna(vista, c);
                return !i || i->texto.trimmed().isEmpty();
            },
            QString::fromUtf8(mensagem)};
}

// Null, invalid or unreadable input gives an invalid QDate, which callers treat as an empty date.
QDate comoData(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // Text is tried in the Brazilian form first, then its first ten characters as ISO, which drops
    // a time part: "2024-03-05T10:30:00" gives 5 March 2024. "05/03/2024 10:30" fits neither form
    // and comes out invalid.
    const QDate curta = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return curta.isValid() ? curta : QDate::fromString(t.left(10), Qt::ISODate);
}

} // namespace

QString chave(const Vista &v, const QString &coluna, const QString &legenda)
{
    const GuiaVista::Item *i = itemDaColuna(v, coluna);
    return i ? i->legenda : legenda;
}

// The order of the insertions is the order of the messages the user reads, so a new rule belongs
// where its message should appear.
QList<Regra> regras(const Vista &v, const Linhas &linhas)
{
    QList<Regra> t;
    // 1: the guide's own column
    t << Regra{chave(v, QStringLiteral("TipodeFatura"), QStringLiteral("Será faturada como:")), false,
               [](const Vista &vista, const Restricoes &) {
                   // Reads the guide record instead of a shown item, so the rule also works when
                   // the view has no TipodeFatura item; the key then falls back to the caption.
                   return vista.guia.value(QStringLiteral("GuTipoCobranca")).toString().trimmed().isEmpty();
               },
               GuiaRegras::mensagemTipoCobranca()};
    t << vazio(v, "NumGuiaSolIntern", "Nº Guia Internação:", "O número da guia de internação é obrigatória.", true);
    t << vazio(v, "NumCarteira", "Número da carteira:", "O número da carteirinha do paciente é obrigatório.", true);
    t << vazio(v, "DataInicioFat",
               "Data do inicio do Faturamento::", "A data de início do faturamento deve ser informada.");
    t << vazio(v, "DatafimFat", "Data do Fim do Fat.:", "A data de fim do faturamento deve ser informada.");
    t << vazio(v, "RegANS",
               "Registro na ANS:", "O registro da ANS deve ser informado, este campo é obrigatório no TISS.", true);
    // 7-9: the place of care
    t << vazio(v, "ContratadoSolOperadora", "Cód Op ou CNPJ:",
               "O Código na Operadora ou o CNPJ do Contratado (Local onde foi executado) não foi informado");
    t << vazio(v, "CnesSolicitante",
               "Código CNES:", "O CNES do Contratado (Local onde foi executado) não foi informado");
    t << vazio(v, "NomeContratadoSol",
               "Contratado:", "O Nome do Contratado (Local onde foi executado) não foi informado");
    // 10-12: the executant
    t << vazio(v, "CodigoOperadora",
               "Cód Op ou CNPJ:", "O Código na Operadora ou o CNPJ do Contratado executante não foi informado");
    t << vazio(v, "CnesExecutante", "Código CNES:", "O Código CNES do Contratado executante não foi informado");
    t << vazio(v, "NomeContratadoExecutante", "Contratado:", "O Nome do Contratado executante não foi informado");
    // 13: the newborn text the routine gives
    t << vazio(v, "RecemNascido", "Atendimento a Recém Nato:", "O atendimento ao recem nato deve ser informado.");
    // 14-15: the lines
    const int mostradas = linhas.mostradas;
    // Local copies let the lambdas capture by value. Capturing linhas by reference would leave the
    // returned rules pointing at the caller's object.
    const bool autorizadas = linhas.autorizadas;
    t << Regra{kGradeLinhas, false, [mostradas](const Vista &, const Restricoes &) { return mostradas <= 0; },
               QStringLiteral("Pelo menos 1 procedimento deve ser solicitado.")};
    t << Regra{kGradeLinhas, false, [autorizadas](const Vista &, const Restricoes &) { return !autorizadas; },
               QStringLiteral("Nenhum procedimento esta autorizado.")};
    return t;
}

GuiaVista::Verificacao consiste(const Vista &v, const Linhas &linhas)
{
    // The empty Restricoes satisfies the engine's signature; the tests built in regras ignore that
    // argument.
    return GuiaRegras::executa(regras(v, linhas), v, Restricoes{});
}

Linhas leLinhas(DbConnection &conn, qint64 cliId, qint64 guId)
{
    Linhas l;
    DbConnection::Lease lease(conn);
    l.mostradas = SADTRegras::contaExecutados(conn, cliId, guId);
    // One count feeds both fields: 3 lines give 3 and true, none gives 0 and false. Rules 14 and
    // 15 can then disagree only when the editor replaces the shown count.
    l.autorizadas = l.mostradas > 0;
    return l;
}

// The connection is borrowed, may be null, and has to outlive this object. An empty reader is
// allowed too.
Conjunto::Conjunto(DbConnection *conn, std::function<int()> linhasMostradas)
    : m_conn(conn), m_linhasMostradas(std::move(linhasMostradas))
{}

GuiaVista::Verificacao Conjunto::consiste(const Vista &vista) const
{
    // With an empty view or no connection the defaults stand, 0 and false, so rule 15 fails
    // whatever the reader says.
    Linhas l;
    if (!vista.vazia() && m_conn)
        l = leLinhas(*m_conn, vista.guia.value(QStringLiteral("Cli_ID")).toLongLong(),
                     vista.guia.value(QStringLiteral("GuID")).toLongLong());
    // Must come after the database read, which assigns the whole struct and would wipe the
    // editor's count. If the grid shows 2 lines and the table holds none, rule 14 passes and rule
    // 15 fails.
    if (m_linhasMostradas)
        l.mostradas = m_linhasMostradas();
    return HonorarioRegras::consiste(vista, l);
}

std::unique_ptr<Conjunto> honorario(DbConnection *conn, std::function<int()> linhasMostradas)
{
    return std::make_unique<Conjunto>(conn, std::move(linhasMostradas));
}

// --- dates ------------------------------------------------------------------------------------

Intervalo intervalo(const QVariant &atual, const QVariant &referencia, const QDate &hoje, int mesesAntes,
                    int mesesDepois)
{
    return FaixaData::faixa(comoData(atual), hoje, comoData(referencia), mesesAntes, mesesDepois);
}

Intervalo intervaloAtendimento(const QVariant &dataAtendimento, const QDate &hoje)
{
    // The stored date serves as both proposal and reference: for 10/05/2024 the range runs from
    // 10/05/2023 to 10/08/2024.
    return intervalo(dataAtendimento, dataAtendimento, hoje, 12, 3);
}

Intervalo intervaloFaturamento(const QVariant &atual, const QDate &hoje)
{
    return intervalo(atual, QVariant(), hoje, 12, 3);
}

bool periodoInvertido(const QVariant &inicio, const QVariant &fim)
{
    const QDate i = comoData(inicio), f = comoData(fim);
    // Equal dates make a valid one-day period. A missing date is not an inversion; rules 5 and 6
    // report it when the form is checked.
    return i.isValid() && f.isValid() && f < i;
}

QString mensagemPeriodo()
{
    return QStringLiteral("A data de fim do faturamento não pode ser anterior à data de início.");
}

} // namespace HonorarioRegras
