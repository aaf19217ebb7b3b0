// The billing worklist's rules without a server: which typed field wins, the list rows made
// from the query's rows, their colours, icons and totals, the menu's enabling, the "Filtrar"
// values, and the new-guide assistant's page checks and specialty choice.
#include "DatasetSql.h"
#include "FaturaGuiasExibicao.h"
#include "FaturaGuiasPesquisa.h"
#include "NovaGuiaRegras.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace FaturaGuiasRegrasCasos {

using namespace FaturaGuias;

namespace {

// A row of the query as the server gives it.
QVariantMap consulta(std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    // Every column starts out present and null, so code under test that asks for a column a case
    // left out meets a null value, not a missing key. A column missing from this list would be
    // absent from the rows altogether.
    QVariantMap q;
    for (const char *f : {"GuID",
                          "GuRegOrigem",
                          "Con_Data",
                          "GuRegTipo",
                          "GuTipoGuia",
                          "GuiStatus",
                          "PacCodigo",
                          "OpNumero",
                          "NumGuiaPrestador",
                          "Senha",
                          "NumGuiaOperadora",
                          "NumCarteira",
                          "NomePaciente",
                          "NomeContratadoExecutante",
                          "NomeProfExecutante",
                          "VrTotalGerarl",
                          "GuiFaturada",
                          "CodigoLote",
                          "GuTipoCobranca",
                          "GuValida",
                          "Con_Status",
                          "GuRecSitua",
                          "GuRecTotRecebido",
                          "GuDtRecebido",
                          "GuTotalGlosa",
                          "Med_Nome",
                          "Med_ID",
                          "Op_Fantasia",
                          "LoteSituacao",
                          "NumeroProtocolo",
                          "DataEntregue"})
        q.insert(QString::fromLatin1(f), QVariant());
    // The defaults describe a guide tied to appointment 10. A case about a guide without an
    // appointment has to pass GuRegOrigem as -1 itself.
    q.insert(QStringLiteral("GuID"), 1);
    q.insert(QStringLiteral("GuRegOrigem"), 10);
    // The case's values go in last because insert() replaces what a key already holds:
    // {"GuRegOrigem", -1} overwrites the 10 set just above. Inserted earlier, they would be lost
    // to the defaults.
    for (const auto &[k, v] : valores)
        q.insert(QString::fromLatin1(k), v);
    return q;
}

} // namespace

// trataFiltros edits the typed fields in place. Whole Campos values are compared, so a case fails
// both when the wrong key field is kept and when any other field survives beside it.
TEST(FaturaGuiasFiltros, TheFirstKeyFieldWinsAndEmptiesTheOthers)
{
    struct Caso
    {
        const char *nome;
        Campos digitado;
        Campos esperado;
    };
    // Every field has a value here, so the case that uses it shows the registration number beating
    // the other twelve at once.
    const Campos todos{.dataAtendimento = "10/03/2026",
                       .numeroRegistro = "55",
                       .numGuiaPrest = "P1",
                       .numGuiaOp = "O1",
                       .numSolicita = "S1",
                       .senha = "X1",
                       .paciente = "Ana",
                       .medico = "José",
                       .convenio = "Vida",
                       .dataIni = "01/03/2026",
                       .dataFim = "31/03/2026",
                       .codBarras = "P%",
                       .lote = "7"};
    // The cases form a chain in which each key field meets the next in rank: registration,
    // provider's number, operator's number, request number, password, bar code, lot, attendance
    // date. With lot 7 and date 10/03/2026 typed, only the lot stays. Patient, doctor, insurance
    // and interval are no keys; they combine freely once no key field is filled. In the blank case
    // the two spaces neither win nor get wiped: the fields come back exactly as typed, the empty
    // date mask included.
    const Caso casos[] = {
        {"registration with patient", {.numeroRegistro = "55", .paciente = "Ana"}, {.numeroRegistro = "55"}},
        {"every field filled", todos, {.numeroRegistro = "55"}},
        {"provider's number", {.numGuiaPrest = "P1", .numGuiaOp = "O1", .medico = "José"}, {.numGuiaPrest = "P1"}},
        {"operator's number", {.numGuiaOp = "O1", .numSolicita = "S1"}, {.numGuiaOp = "O1"}},
        {"request number", {.numSolicita = "S1", .senha = "X1"}, {.numSolicita = "S1"}},
        {"password", {.senha = "X1", .codBarras = "P%", .lote = "7"}, {.senha = "X1"}},
        {"bar code", {.convenio = "Vida", .codBarras = "P%", .lote = "7"}, {.codBarras = "P%"}},
        {"lot", {.dataAtendimento = "10/03/2026", .lote = "7"}, {.lote = "7"}},
        {"date with patient and interval",
         {.dataAtendimento = "10/03/2026", .paciente = "Ana", .dataIni = "01/03/2026"},
         {.dataAtendimento = "10/03/2026"}},
        {"blank key fields count as empty",
         {.numeroRegistro = "  ", .paciente = "Ana", .dataIni = "  /  /    "},
         {.numeroRegistro = "  ", .paciente = "Ana", .dataIni = "  /  /    "}},
        {"none: patient, doctor and interval together",
         {.paciente = "Ana", .medico = "José", .convenio = "Vida", .dataIni = "01/03/2026", .dataFim = "31/03/2026"},
         {.paciente = "Ana", .medico = "José", .convenio = "Vida", .dataIni = "01/03/2026", .dataFim = "31/03/2026"}},
    };
    for (const Caso &c : casos) {
        // A copy is needed because trataFiltros changes its argument and the table is const.
        Campos campos = c.digitado;
        trataFiltros(campos);
        EXPECT_EQ(campos, c.esperado) << c.nome;
    }
}

TEST(FaturaGuiasConsultaTexto, BothHalvesTakeEveryConditionInOrderScopedByTheClinic)
{
    // monta is called directly, without trataFiltros, so a registration number, a patient, an end
    // date and a bar code can all stand in one query and their order can be seen. The start date
    // is left out on purpose, for the check on pDataIni below.
    const Consulta q = monta({.numeroRegistro = "55", .paciente = "a%b_c", .dataFim = "31/03/2026", .codBarras = "P%"},
                             Cobranca::Cooperativa, Etapa::LoteEncerrado, 7);
    Dataset ds;
    q.aplica(ds);
    const QString sql = DatasetSql::sql(ds);
    const qsizetype meio = sql.indexOf(QStringLiteral("UNION ALL"));
    // indexOf gives -1 when the text is absent, and left(-1) would return the whole statement, so
    // the two halves would no longer be separate texts. The test stops here instead.
    ASSERT_GT(meio, 0);
    const QString a = sql.left(meio), b = sql.mid(meio);
    // The first half reads the registration and the day from the appointment, C.Con_Codigo and
    // C.Con_Data.
    const QStringList ordemA = {"G.Cli_ID=:pCliID",
                                "G.GuTipoCobranca =:pTipoCobranca",
                                "C.Con_Codigo=:pConCodigo",
                                "G.NomePaciente LIKE :pPacNome",
                                "C.Con_Data<=:pDataFim",
                                "G.NumGuiaPrestador LIKE :pCodigoBarras",
                                "L.LoteSituacao=:pLoteSituacao"};
    // The second half compares the same parameters with the guide's own columns: pConCodigo with
    // G.GuRegOrigem and pDataFim with G.DataAtendimento. The other five conditions read the same
    // in both halves, so a new filter has to be added to both lists.
    const QStringList ordemB = {"G.Cli_ID=:pCliID",
                                "G.GuTipoCobranca =:pTipoCobranca",
                                "G.GuRegOrigem=:pConCodigo",
                                "G.NomePaciente LIKE :pPacNome",
                                "G.DataAtendimento<=:pDataFim",
                                "G.NumGuiaPrestador LIKE :pCodigoBarras",
                                "L.LoteSituacao=:pLoteSituacao"};
    for (const auto &[parte, ordem] : {std::pair{a, ordemA}, std::pair{b, ordemB}}) {
        // The search moves forward only: each fragment is looked for from where the previous one
        // was found. One that is missing or comes too early gives -1, which fails EXPECT_GE.
        qsizetype pos = 0;
        for (const QString &frag : ordem) {
            const qsizetype achou = parte.indexOf(frag, pos);
            EXPECT_GE(achou, pos) << frag.toStdString();
            // max() keeps the last good position after a miss. Without it pos would become -1, a
            // position indexOf counts from the end of the text, and the fragments after it would
            // fail as well.
            pos = std::max(pos, achou);
        }
        // No start date was given, so neither half may carry a lower bound on the day.
        EXPECT_FALSE(parte.contains(QStringLiteral(">=:pDataIni")));
    }
    EXPECT_EQ(q.valor("pCliID").toLongLong(), 7);
    // The enum value reaches the query as the one-letter code that the list describes as
    // "Cooperativa".
    EXPECT_EQ(q.valor("pTipoCobranca").toString(), "O");
    // The patient's text is matched anywhere in the name, so it is wrapped in %, while the typed %
    // and _ are escaped to count as plain characters: a%b_c becomes %a\%b\_c%.
    EXPECT_EQ(q.valor("pPacNome").toString(), R"(%a\%b\_c%)");
    // The bar code goes through as given. Its % keeps working as a wildcard, so "P%" finds the
    // provider numbers that begin with P.
    EXPECT_EQ(q.valor("pCodigoBarras").toString(), "P%");
    // The date typed as day/month/year is bound as a date, not as text.
    EXPECT_EQ(q.valor("pDataFim").toDate(), QDate(2026, 3, 31));
    // The worklist is not cut to a number of rows; its count and total are worked out from the
    // list, so a limit would change both.
    EXPECT_FALSE(sql.contains(QStringLiteral("LIMIT"), Qt::CaseInsensitive));
}

TEST(FaturaGuiasLista, EachCodeGetsItsDescription)
{
    struct Caso
    {
        const char *campo;
        const char *codigo;
        const char *descricaoCampo;
        QString texto;
    };
    // The field has to go with the code because letters repeat: C is "Cirurgia", "Consulta",
    // "Convênio" or "Cancelada" depending on the column. An unknown kind such as Z gives an empty
    // text, while an empty GuRecSitua reads "Pendente", the same as A.
    const Caso casos[] = {
        {"GuRegTipo", "C", "GuRegTipoD", "Cirurgia"},
        {"GuRegTipo", "P", "GuRegTipoD", "Pequenos Procedimentos"},
        {"GuRegTipo", "O", "GuRegTipoD", "Consultas"},
        {"GuRegTipo", "I", "GuRegTipoD", "Solicitação de Internação"},
        {"GuRegTipo", "S", "GuRegTipoD", "Solicitação de SADT"},
        {"GuRegTipo", "R", "GuRegTipoD", "Recurso Internacao"},
        {"GuRegTipo", "T", "GuRegTipoD", "Recurso Pequenos Procedimento"},
        {"GuRegTipo", "Q", "GuRegTipoD", "Recurso Consulta"},
        {"GuRegTipo", "U", "GuRegTipoD", "Recurso Exames"},
        {"GuRegTipo", "H", "GuRegTipoD", "Honorário Individual"},
        {"GuRegTipo", "N", "GuRegTipoD", "Recurso Honorário Individual"},
        {"GuRegTipo", "Z", "GuRegTipoD", ""},
        {"GuTipoGuia", "I", "GuTipoGuiaD", "Internação"},
        {"GuTipoGuia", "C", "GuTipoGuiaD", "Consulta"},
        {"GuTipoGuia", "S", "GuTipoGuiaD", "SP/SADT"},
        {"GuTipoGuia", "H", "GuTipoGuiaD", "Honorário individual"},
        {"GuTipoCobranca", "C", "GuTipoCobrancaD", "Convênio"},
        {"GuTipoCobranca", "P", "GuTipoCobrancaD", "Particular"},
        {"GuTipoCobranca", "O", "GuTipoCobrancaD", "Cooperativa"},
        {"Con_Status", "H", "Con_StatusD", "Horário Livre"},
        {"Con_Status", "A", "Con_StatusD", "Agendada"},
        {"Con_Status", "J", "Con_StatusD", "Confirmada"},
        {"Con_Status", "F", "Con_StatusD", "Falta"},
        {"Con_Status", "P", "Con_StatusD", "Presente"},
        {"Con_Status", "R", "Con_StatusD", "Realizada"},
        {"Con_Status", "C", "Con_StatusD", "Cancelada"},
        {"Con_Status", "T", "Con_StatusD", "Transfereida"},
        {"Con_Status", "E", "Con_StatusD", "Em espera"},
        {"Con_Status", "G", "Con_StatusD", "Guia de recurso"},
        {"GuRecSitua", "A", "GuRecSituaD", "Pendente"},
        {"GuRecSitua", "R", "GuRecSituaD", "Totalmente Recebida"},
        {"GuRecSitua", "P", "GuRecSituaD", "Parcialmente Recebida"},
        {"GuRecSitua", "G", "GuRecSituaD", "Totalmente Glosada"},
        {"GuRecSitua", "", "GuRecSituaD", "Pendente"},
    };
    for (const Caso &c : casos) {
        // Only one code is set per row and the rest stay null, so a description cannot come from a
        // neighbouring column.
        const QVariantMap l = linhaDaConsulta(consulta({{c.campo, QString::fromLatin1(c.codigo)}}));
        EXPECT_EQ(l.value(QString::fromLatin1(c.descricaoCampo)).toString(), c.texto) << c.campo << " " << c.codigo;
    }
    struct Lote
    {
        QVariant codigo;
        const char *situacao;
        QString texto;
    };
    // The lot's situation is described from its letter when there is a lot number. The last row
    // has a null number and an empty situation, and reads "Não possui" instead of staying blank.
    const Lote lotes[] = {{5, "A", "Aberto"},
                          {5, "R", "Removido"},
                          {5, "E", "Arquivo enviado"},
                          {5, "F", "Lote Finalizado"},
                          {QVariant(), "", "Não possui"}};
    for (const Lote &l : lotes) {
        const QVariantMap linha = linhaDaConsulta(consulta({{"CodigoLote", l.codigo}, {"LoteSituacao", l.situacao}}));
        EXPECT_EQ(linha.value("LoteSituacaoD").toString(), l.texto) << l.situacao;
    }
}

TEST(FaturaGuiasLista, AGuideWithoutAppointmentIsDoneWithoutDescriptionAndTheListGoesByDay)
{
    // Guide 2 comes second from the query but has the earliest day, so it must move to the front.
    // Guides 1 and 3 share 5 March and show what happens to ties.
    const QList<QVariantMap> lista = montaLista({
        consulta({{"GuID", 1}, {"Con_Data", QDate(2026, 3, 5)}, {"Con_Status", "A"}}),
        consulta({{"GuID", 2},
                  {"GuRegOrigem", -1},
                  {"Con_Data", QDate(2026, 3, 1)},
                  {"Con_Status", ""},
                  {"GuDtRecebido", QDate(2026, 3, 9)}}),
        consulta({{"GuID", 3}, {"Con_Data", QDate(2026, 3, 5)}, {"Con_Status", "J"}, {"DataEntregue", QDate()}}),
    });
    // The size is asserted because at() may not be called past the end of the list.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(0).value("GuID").toInt(), 2);
    EXPECT_EQ(lista.at(0).value("Con_Status").toString(), "R");
    // The status was filled in as R, which the code table describes as "Realizada", yet the
    // description stays empty. Working out the description from the finished row's status would
    // break this.
    EXPECT_EQ(lista.at(0).value("Con_StatusD").toString(), "");
    EXPECT_EQ(lista.at(0).value("GuDtRecebido").toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(lista.at(1).value("GuID").toInt(), 1) << "same day: the query's order";
    EXPECT_EQ(lista.at(1).value("Con_StatusD").toString(), "Agendada");
    EXPECT_EQ(lista.at(2).value("GuID").toInt(), 3);
    // The invalid QDate given as the delivery date has to arrive as a null value.
    EXPECT_TRUE(lista.at(2).value("DataEntregue").isNull());
    for (const QString &f : camposLista())
        EXPECT_TRUE(lista.at(0).contains(f)) << f.toStdString();

    // An empty result still yields one row, which carries the "no records" text in the patient's
    // column. semGuia tells it apart from a guide. textoQuantidade only gets a number, so that row
    // is counted as 1, while it adds nothing to the total.
    const QList<QVariantMap> vazia = montaLista({});
    ASSERT_EQ(vazia.size(), 1);
    EXPECT_EQ(vazia.at(0).value("NomePaciente").toString(), kSemRegistros);
    EXPECT_TRUE(semGuia(vazia.at(0)));
    EXPECT_EQ(textoQuantidade(int(vazia.size())), "1 guia(s)");
    EXPECT_EQ(textoTotal(vazia), "R$ 0,00");
}

TEST(FaturaGuiasLista, RowsWithoutADayComeFirstAndEachDayKeepsTheQueryOrder)
{
    // A row of the second half names its day DataAtendimento.
    QVariantMap semConsulta = consulta({{"GuID", 3}, {"GuRegOrigem", -1}, {"DataAtendimento", QDate(2026, 3, 1)}});
    // consulta() has already put a null Con_Data in the map. Removing the key leaves
    // DataAtendimento as the row's only day, so it must be read from there.
    semConsulta.remove(QStringLiteral("Con_Data"));
    // Guides 2 and 4 have no day, one through a null value and one through an invalid date, and
    // must be treated alike. Guide 5 carries a time of 08:00 while guide 1 has a bare date; both
    // fall on 5 March.
    const QList<QVariantMap> lista = montaLista({
        consulta({{"GuID", 1}, {"Con_Data", QDate(2026, 3, 5)}}),
        consulta({{"GuID", 2}}),
        semConsulta,
        consulta({{"GuID", 4}, {"Con_Data", QDate()}}),
        consulta({{"GuID", 5}, {"Con_Data", QDateTime(QDate(2026, 3, 5), QTime(8, 0))}}),
        consulta({{"GuID", 6}, {"Con_Data", QDate(2026, 2, 28)}}),
    });
    QList<int> ordem;
    for (const QVariantMap &l : lista)
        ordem.append(l.value("GuID").toInt());
    // No day gives 2 and 4, then 28 February gives 6, 1 March gives 3, and 5 March gives 1 and 5.
    // Within a day the order of the query holds, which needs a stable sort on the day alone,
    // without the time.
    EXPECT_EQ(ordem, QList<int>({2, 4, 6, 3, 1, 5}));
    // Whichever column the day came from, the list row shows it under Con_Data.
    EXPECT_EQ(lista.at(3).value("Con_Data").toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(lista.at(3).value("Con_Status").toString(), "R");
    // Guide 3 arrived without Con_Data and with an extra DataAtendimento, but rows from both
    // halves must end with the same number of fields as camposLista().
    for (const QVariantMap &l : lista)
        EXPECT_EQ(l.keys().size(), camposLista().size()) << l.value("GuID").toInt();
}

TEST(FaturaGuiasPintura, TheFirstRuleThatAppliesPaintsTheRow)
{
    struct Caso
    {
        const char *rec;
        const char *lote;
        QString legenda;
        QColor cor;
    };
    // What was received is looked at before the lot: R with lot A is "Conta Encerrada", not
    // "Faturada em lote", and G with lot F is not "Lote Finalizado". A received situation of A,
    // still pending, settles nothing, so the lot decides. A removed lot, R, paints the row like
    // one with no lot.
    const Caso casos[] = {
        {"R", "A", "Conta Encerrada", QColor(0x66, 0xFF, 0x66)},
        {"P", "", "Conta Encerrada", QColor(0x66, 0xFF, 0x66)},
        {"G", "F", "Conta Encerrada", QColor(0x66, 0xFF, 0x66)},
        {"A", "F", "Lote Finalizado", QColor(0x9F, 0xE0, 0xFF)},
        {"", "E", "Lote Enviado", QColor(0xC0, 0xDC, 0xC0)},
        {"", "A", "Faturada em lote", QColor(0xFF, 0xFF, 0x80)},
        {"", "R", "Não faturada", QColor(0xFF, 0x80, 0x80)},
        {"", "", "Não faturada", QColor(0xFF, 0x80, 0x80)},
    };
    for (const Caso &c : casos) {
        // The two codes are the only keys given, so the colour may not depend on another column.
        const CorLinha cor = corDaLinha({{"GuRecSitua", c.rec}, {"LoteSituacao", c.lote}});
        EXPECT_EQ(cor.legenda, c.legenda) << c.rec << "/" << c.lote;
        EXPECT_EQ(cor.fundo, c.cor) << c.rec << "/" << c.lote;
    }
}

TEST(FaturaGuiasPintura, EachIconColumnFollowsItsRule)
{
    struct Caso
    {
        ColunaIcone coluna;
        QVariantMap linha;
        int entrada;
    };
    // The number is the icon's entry and -1 means that no icon applies. For Origem, a guide
    // without an appointment gives 35 before its kind is looked at: kind O gives 35 with origin -1
    // but 34 with origin 9. Status has no such gap, since whatever is not R gives 38, even a row
    // without the field. Valida does have one: an unknown X gives -1.
    const Caso casos[] = {
        {ColunaIcone::Guia, {{"GuTipoGuia", "C"}}, 10},
        {ColunaIcone::Guia, {{"GuTipoGuia", "S"}}, 11},
        {ColunaIcone::Guia, {{"GuTipoGuia", "H"}}, 12},
        {ColunaIcone::Guia, {{"GuTipoGuia", "I"}}, -1},
        {ColunaIcone::Origem, {{"GuRegOrigem", -1}, {"GuRegTipo", "O"}}, 35},
        {ColunaIcone::Origem, {{"GuRegOrigem", 9}, {"GuRegTipo", "O"}}, 34},
        {ColunaIcone::Origem, {{"GuRegOrigem", 9}, {"GuRegTipo", "A"}}, 34},
        {ColunaIcone::Origem, {{"GuRegOrigem", 9}, {"GuRegTipo", "Q"}}, 34},
        {ColunaIcone::Origem, {{"GuRegOrigem", 9}, {"GuRegTipo", "U"}}, 34},
        {ColunaIcone::Origem, {{"GuRegOrigem", 9}, {"GuRegTipo", "H"}}, 35},
        {ColunaIcone::Origem, {{"GuRegOrigem", 9}, {"GuRegTipo", "N"}}, 35},
        {ColunaIcone::Origem, {{"GuRegOrigem", 9}, {"GuRegTipo", "C"}}, -1},
        {ColunaIcone::Recurso, {{"GuRegTipo", "Q"}}, 36},
        {ColunaIcone::Recurso, {{"GuRegTipo", "U"}}, 36},
        {ColunaIcone::Recurso, {{"GuRegTipo", "N"}}, 36},
        {ColunaIcone::Recurso, {{"GuRegTipo", "O"}}, -1},
        {ColunaIcone::Status, {{"Con_Status", "R"}}, 37},
        {ColunaIcone::Status, {{"Con_Status", "A"}}, 38},
        {ColunaIcone::Status, {}, 38},
        {ColunaIcone::Valida, {{"GuValida", "V"}}, 37},
        {ColunaIcone::Valida, {{"GuValida", "A"}}, 38},
        {ColunaIcone::Valida, {{"GuValida", "F"}}, 39},
        {ColunaIcone::Valida, {{"GuValida", "X"}}, -1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(icone(c.coluna, c.linha), c.entrada)
            << int(c.coluna) << " " << c.linha.keys().join(",").toStdString();
    // Recurso answers differently from Guia here, so the rule for clearing the cell is asked per
    // column.
    EXPECT_FALSE(limpaCelula(ColunaIcone::Recurso));
    EXPECT_TRUE(limpaCelula(ColunaIcone::Guia));
}

TEST(FaturaGuiasTotais, TheTotalIsAddedInCents)
{
    QList<QVariantMap> linhas;
    // 0.1 has no exact binary form, and ten of them added as doubles give slightly less than 1.
    // Turned into cents first, they are 10 × 10 = 100 exactly.
    for (int i = 0; i < 10; ++i)
        linhas.append({{"VrTotalGerarl", 0.1}});
    // A guide without a value counts as zero and does not disturb the sum.
    linhas.append({{"VrTotalGerarl", QVariant()}});
    linhas.append({{"VrTotalGerarl", 1234.5}});
    // 100 cents from the ten small rows plus 123450 from the last make 123550, shown with a dot
    // for thousands and a comma for cents.
    EXPECT_EQ(totalCentavos(linhas), 123550);
    EXPECT_EQ(textoTotal(linhas), "R$ 1.235,50");
    EXPECT_EQ(textoQuantidade(12), "12 guia(s)");
}

TEST(FaturaGuiasMenu, ReceiptsOnlyForAGuideOfAFinalisedLotAndFiltersOnlyOnAGuide)
{
    EXPECT_TRUE(recebimentoHabilitado({{"LoteSituacao", "F"}}));
    // Open, sent and removed lots, and no lot at all, keep the receipt entry disabled.
    for (const char *s : {"A", "E", "R", ""})
        EXPECT_FALSE(recebimentoHabilitado({{"LoteSituacao", s}})) << s;

    // This guide has neither an appointment nor a lot, so one row covers both the value -1 and the
    // missing value.
    const QVariantMap guia{
        {"GuID", 4},         {"NomePaciente", "Ana Costa"}, {"Med_Nome", "Dr. José"}, {"Con_Data", QDate(2026, 3, 2)},
        {"GuRegOrigem", -1}, {"CodigoLote", QVariant()}};
    struct Caso
    {
        Filtro filtro;
        // No value means the menu entry has nothing to filter by, which is different from
        // filtering by an empty text.
        std::optional<QString> valor;
    };
    // The values are the texts a search field would hold: the date as day/month/year and the
    // appointment as "-1", which is passed on although the guide has none. A null lot gives no
    // filter.
    const Caso casos[] = {{Filtro::Paciente, "Ana Costa"},
                          {Filtro::Medico, "Dr. José"},
                          {Filtro::Data, "02/03/2026"},
                          {Filtro::Atendimento, "-1"},
                          {Filtro::Lote, std::nullopt}};
    for (const Caso &c : casos) {
        const auto f = filtroDaLinha(c.filtro, guia);
        // This has to be an ASSERT: the lines below dereference c.valor whenever f has a value, so
        // the two must agree first.
        ASSERT_EQ(f.has_value(), c.valor.has_value()) << int(c.filtro);
        if (f) {
            EXPECT_EQ(f->valor, *c.valor);
        }
        // The placeholder row of an empty list must be refused for every filter, or its "no
        // records" text would be searched as a patient's name.
        EXPECT_FALSE(filtroDaLinha(c.filtro, montaLista({}).at(0))) << "the empty row searches nothing";
    }
    // The same guide with a lot number now offers the lot filter, with the number turned into
    // text.
    QVariantMap emLote = guia;
    emLote.insert("CodigoLote", 82003);
    EXPECT_EQ(filtroDaLinha(Filtro::Lote, emLote)->valor, "82003");
}

TEST(NovaGuiaPaginas, EachPageStopsAtItsFirstFailingCheck)
{
    // This state passes all four pages. Each failing case below changes only what it needs, so the
    // message can be traced to that change.
    const NovaGuia::Estado ok{.tipoGuia = "C",
                              .nomePaciente = "Ana",
                              .operadora = 30001,
                              .textoOperadora = "Saúde Vida",
                              .opPaciente1 = 30001,
                              .opPaciente2 = QVariant(),
                              .medico = 1,
                              .textoMedico = "Dr. José",
                              .especialidadeMarcada = true,
                              .data = "10/03/2026"};
    const QString naoCadastrado = QStringLiteral(
        "O convênio selecionado para gerar a guia não esta cadastrado para este paciente, clique em localizar e depois "
        "em alterar dados deste paciente e cadastre o convênio.");
    const QString semConvenio = QStringLiteral("Selecione o convênio, caso não tenha nenhum listado, utilize a função "
                                               "localizar paciente e cadastre o convênio.");
    struct Caso
    {
        const char *nome;
        NovaGuia::Pagina pagina;
        // The change is made through a reference to the case's own copy of the state; an empty
        // lambda leaves it valid.
        std::function<void(NovaGuia::Estado &)> muda;
        // nullopt means the page lets the user go on.
        std::optional<QString> mensagem;
    };
    using P = NovaGuia::Pagina;
    const Caso casos[] = {
        {"kind chosen", P::Guia, [](auto &) {}, std::nullopt},
        {"no kind", P::Guia, [](auto &e) { e.tipoGuia.clear(); }, "Informe o tipo de guia a ser gerada."},
        {"patient and operator", P::Paciente, [](auto &) {}, std::nullopt},
        {"second insurance", P::Paciente,
         [](auto &e) {
             // The chosen operator, 30001, is now only the patient's second insurance. Either of
             // the two is enough.
             e.opPaciente1 = 5;
             e.opPaciente2 = 30001;
         },
         std::nullopt},
        {"no patient before the operator", P::Paciente,
         [](auto &e) {
             // Both checks would fail here, with no name and with operator 7 not among the
             // patient's, so the message shows that the patient is checked first.
             e.nomePaciente.clear();
             e.operadora = 7;
         },
         "Selecione o paciente."},
        {"another operator", P::Paciente, [](auto &e) { e.operadora = 7; }, naoCadastrado},
        {"none chosen for a patient with two insurances", P::Paciente,
         [](auto &e) {
             // With nothing chosen, the message depends on the second insurance. Here the patient
             // has 30004 as the second one and is told that the insurance is not registered.
             e.operadora = QVariant();
             e.textoOperadora.clear();
             e.opPaciente2 = 30004;
         },
         naoCadastrado},
        {"none chosen for a patient with one insurance", P::Paciente,
         [](auto &e) {
             // The second insurance stays null as in the valid state, and the same empty choice
             // now asks for an insurance to be selected.
             e.operadora = QVariant();
             e.textoOperadora.clear();
         },
         semConvenio},
        {"doctor and specialty", P::Profissional, [](auto &) {}, std::nullopt},
        {"no doctor", P::Profissional,
         [](auto &e) {
             // The specialty is unmarked too, so two checks fail and the doctor's message must
             // come first.
             e.medico = QVariant();
             e.textoMedico.clear();
             e.especialidadeMarcada = false;
         },
         "Selecione o médico."},
        {"no specialty", P::Profissional, [](auto &e) { e.especialidadeMarcada = false; }, "Marque a especialidade."},
        {"date", P::Data, [](auto &) {}, std::nullopt},
        {"no date", P::Data, [](auto &e) { e.data = "  /  /    "; }, "Informe a data da execução."},
        {"half a date", P::Data, [](auto &e) { e.data = "10/03"; }, "Informe a data da execução."},
    };
    for (const Caso &c : casos) {
        // Each case starts again from the valid state, so one change never leaks into the next.
        NovaGuia::Estado e = ok;
        c.muda(e);
        EXPECT_EQ(NovaGuia::confere(c.pagina, e), c.mensagem) << c.nome;
    }
}

TEST(NovaGuiaEspecialidades, TheRadiosFollowTheDoctorsTitledCodes)
{
    using S = NovaGuia::Especialidades::Selecao;
    struct Caso
    {
        QVariant desc1, desc2;
        bool mostra1, mostra2;
        S selecao;
    };
    // One title shows and selects its own radio, two titles show both and leave the selection
    // alone, and none clears it. A title made of spaces counts as none.
    const Caso casos[] = {
        {"Clínico", QVariant(), true, false, S::Primeira}, {QVariant(), "Pediatra", false, true, S::Segunda},
        {"Clínico", "Pediatra", true, true, S::Mantem},    {QVariant(), QVariant(), false, false, S::Nenhuma},
        {"  ", QVariant(), false, false, S::Nenhuma},
    };
    for (const Caso &c : casos) {
        // Both codes are given in every case. What shows or hides a radio is therefore the title
        // and not the presence of a code.
        const auto e = NovaGuia::especialidades("225125", c.desc1, "225124", c.desc2);
        EXPECT_EQ(e.mostraPrimeira, c.mostra1);
        EXPECT_EQ(e.mostraSegunda, c.mostra2);
        EXPECT_EQ(e.selecao, c.selecao);
    }
    // The title is trimmed before it is joined to the code.
    EXPECT_EQ(NovaGuia::especialidades("225125", " Clínico ", {}, {}).textoPrimeira, "225125 - Clínico");
}

} // namespace FaturaGuiasRegrasCasos
