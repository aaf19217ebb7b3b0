// The coded values of the older (3.x) guides against their operator's version: the columns the
// older lot writer carries, named as the older editors show them.
#include "GuiaDominios.h"

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_dominios_antiga_test {

namespace {

using GuiaDominios::Dados;

TEST(GuiaDominiosAntiga, NamesTheOlderEditorsFieldAndSkipsWhatTheWriterLeavesOut)
{
    struct Caso
    {
        const char *tipo;
        QVariantMap guia;
        int versao;
        QString caixa;    // the box painted; empty: accepted
        QString mensagem; // what the editor shows
    };
    const QList<Caso> casos{
        {"C",
         {{"Con_IndicaAcidente", "3"}},
         1,
         "rgConIndicaAcidente",
         QString::fromUtf8("17-Indicação de Acidente: o código \"3\" não é aceito na versão 3.03.01 do TISS.")},
        {"C", {{"Con_IndicaAcidente", "9"}, {"Con_TipoConsulta", "4"}, {"Con_AtendRN", "N"}}, 1, {}, {}},
        {"E",
         {{"Con_TipoAtendimento", "22"}},
         1,
         "lkpTipoAtendimento",
         QString::fromUtf8("32-Tipo de Atendime.: o código \"22\" não é aceito na versão 3.03.01 do TISS.")},
        {"E", {{"Con_TipoAtendimento", "22"}}, 6, {}, {}},
        // "0" is not written as the consultation kind of an SP/SADT guide
        {"E", {{"Con_TipoConsulta", "0"}}, 6, {}, {}},
        {"E",
         {{"Con_MotivoEncerramento", "63"}},
         6,
         "lkpSADTMotEncerra",
         QString::fromUtf8(
             "35-Motivo do encerramento do atendimento: o código \"63\" não é aceito na versão 3.05.00 do TISS.")},
        {"H",
         {{"Hon_RecemNato", "X"}},
         4,
         "rgRecemNato",
         QString::fromUtf8("Atendimento a Recém-Nato: o código \"X\" não é aceito na versão 3.04.00 do TISS.")},
        // what the file takes from the doctor registry names the registry to correct
        {"E",
         {{"CRMTabTISSSOL", "11"}, {"MEDNOMESOL", "Dr. Caio Prado"}},
         6,
         "lbSolConselho",
         QString::fromUtf8("16-Conselho: o código \"11\" não é aceito na versão 3.05.00 do TISS. Corrija o cadastro "
                           "do médico Dr. Caio Prado.")},
        {"E",
         {{"CRMUFSOL", "XX"}},
         1,
         "lbSolUF",
         QString::fromUtf8("18-UF: o código \"XX\" não é aceito na versão 3.03.01 do TISS. Corrija o cadastro do "
                           "médico.")},
        {"E",
         {{"Cbo_CodigoSolicitante", "ABC"}},
         5,
         "lbCboSolicitante",
         QString::fromUtf8("19-Código CBO: o código \"ABC\" não é aceito na versão 3.04.01 do TISS.")},
        {"C",
         {{"Med_CRMTabTISS", "11"}, {"Med_Nome", "Dra. Ana"}},
         3,
         "lbMedConselho",
         QString::fromUtf8("13-Conselho: o código \"11\" não é aceito na versão 3.03.03 do TISS. Corrija o cadastro "
                           "do médico Dra. Ana.")},
        {"C",
         {{"Med_CRMUF", "XX"}, {"Med_Nome", "Dra. Ana"}},
         6,
         "lbMedCRMUF",
         QString::fromUtf8("15-UF: o código \"XX\" não é aceito na versão 3.05.00 do TISS. Corrija o cadastro do "
                           "médico Dra. Ana.")},
        {"C",
         {{"Cbo_Codigo", "ABC"}},
         2,
         "lbCbo",
         QString::fromUtf8("16-CBO: o código \"ABC\" não é aceito na versão 3.03.02 do TISS.")},
        {"C",
         {{"Pro_TabelaTISS", "77"}},
         4,
         "editConProTabela",
         QString::fromUtf8("20-Tabela: o código \"77\" não é aceito na versão 3.04.00 do TISS.")},
        {"C",
         {{"Med_CRMTabTISS", "06"}, {"Med_CRMUF", "SP"}, {"Cbo_Codigo", "225125"}, {"Pro_TabelaTISS", "22"}},
         6,
         {},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.guia.firstKey().toStdString());
        Dados d;
        d.guia = c.guia;
        const QList<GuiaDominios::Falha> falhas = GuiaDominios::confereAntiga(QLatin1String(c.tipo), d, c.versao);
        if (c.caixa.isEmpty()) {
            EXPECT_TRUE(falhas.isEmpty());
            continue;
        }
        ASSERT_EQ(falhas.size(), 1);
        EXPECT_EQ(falhas.first().legenda, c.caixa);
        EXPECT_EQ(GuiaDominios::mensagemEditor(falhas.first()), c.mensagem);
    }
    // a line's route is written as a whole number: "01" is "1", "4" is refused
    Dados d;
    d.linhas = {QVariantMap{{"Pro_Via", "01"}, {"Pro_Tec", 4}}};
    const QList<GuiaDominios::Falha> falhas = GuiaDominios::confereAntiga(QStringLiteral("E"), d, 5);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas.first().nome, QStringLiteral("a técnica utilizada do procedimento 1"));
    EXPECT_EQ(GuiaDominios::mensagemEditor(falhas.first()),
              QString::fromUtf8("Item 1 - Técnica: o código \"4\" não é aceito na versão 3.04.01 do TISS."));
    // the professional of an SP/SADT line and of a fee line: council, state and CBO as written
    for (int versao = 1; versao <= 6; ++versao) {
        SCOPED_TRACE(versao);
        Dados e;
        e.linhas = {
            QVariantMap{{"Med_Nome", "Dr. X"}, {"Med_CRMTabTISS", "11"}, {"Med_CRMUF", "XX"}, {"Cbo_Codigo", "ABC"}}};
        QStringList nomes;
        for (const GuiaDominios::Falha &f : GuiaDominios::confereAntiga(QStringLiteral("E"), e, versao))
            nomes << f.nome;
        EXPECT_EQ(nomes,
                  (QStringList{QString::fromUtf8("o conselho profissional do profissional da equipe do procedimento 1"),
                               QString::fromUtf8("a UF do conselho do profissional da equipe do procedimento 1"),
                               QString::fromUtf8("o CBO do profissional da equipe do procedimento 1")}));
        Dados h;
        h.linhas = {
            QVariantMap{{"Hon_CodOpCPF", "1"}, {"Med_CRMTabTISS", "11"}, {"Med_CRMUF", "XX"}, {"Cbo_Codigo", "ABC"}}};
        EXPECT_EQ(GuiaDominios::confereAntiga(QStringLiteral("H"), h, versao).size(), 3);
    }
    // an operator on none or a 4.x version: the older lots check nothing before the export
    EXPECT_EQ(GuiaDominios::versaoAntiga(QStringLiteral("3.05.00")), 6);
    EXPECT_EQ(GuiaDominios::versaoAntiga(QStringLiteral("4.01.00")), 0);
    EXPECT_EQ(GuiaDominios::versaoAntiga(QStringLiteral("Nenhuma")), 0);
}

// The check prepared once for many guides reads each row where it is (no copy into a map) and
// gives, guide by guide, what the one-guide check gives over the same values: the failures of one
// guide never carry into the next one's.
TEST(GuiaDominiosAntiga, ThePreparedCheckGivesEachGuideWhatTheOneGuideCheckGives)
{
    class Fila : public GuiaDominios::FilaAntiga
    {
    public:
        explicit Fila(QVariantMap m) : m_m(std::move(m)) {}
        QVariant valor(const char *coluna) const override { return m_m.value(QLatin1String(coluna)); }
        const QVariantMap &mapa() const { return m_m; }

    private:
        QVariantMap m_m;
    };
    struct Guia
    {
        Fila guia;
        QList<Fila> linhas, despesas;
    };
    const QList<Guia> guias{
        {Fila({{"CRMUFSOL", "XX"}, {"MEDNOMESOL", "Dr. Caio Prado"}, {"Con_TipoAtendimento", "22"}}),
         {Fila({{"Pro_Via", "01"}, {"Pro_Tec", 4}}),
          Fila({{"Med_Nome", "Dr. X"}, {"Med_CRMTabTISS", "11"}, {"Med_CRMUF", "SP"}, {"Cbo_Codigo", "ABC"}})},
         {Fila({{"Out_dm_outrasDespesas", "99"}, {"Out_unidadeMedida", "036"}})}},
        {Fila({{"Con_TipoAtendimento", "05"}}), {}, {}}, // nothing refused
        {Fila({{"Con_AtendRN", "X"}}), {Fila({{"Pro_TabelaTISS", "77"}})}, {}},
    };
    for (int versao : {1, 4, 6}) {
        SCOPED_TRACE(versao);
        const GuiaDominios::ConferenciaAntiga preparada(QStringLiteral("E"), versao);
        for (const Guia &g : guias) {
            Dados d;
            d.guia = g.guia.mapa();
            QList<const GuiaDominios::FilaAntiga *> linhas, despesas;
            for (const Fila &l : g.linhas) {
                d.linhas << l.mapa();
                linhas << &l;
            }
            for (const Fila &x : g.despesas) {
                d.despesas << x.mapa();
                despesas << &x;
            }
            const auto textos = [](const QList<GuiaDominios::Falha> &falhas) {
                QStringList l;
                for (const GuiaDominios::Falha &f : falhas)
                    l << GuiaDominios::mensagemEditor(f) + QLatin1Char('|') + f.legenda + QLatin1Char('|') + f.nome;
                return l;
            };
            const QStringList umaGuia = textos(GuiaDominios::confereAntiga(QStringLiteral("E"), d, versao));
            EXPECT_EQ(textos(preparada.confere(g.guia, linhas, despesas)), umaGuia);
            if (&g == &guias.at(1))
                EXPECT_TRUE(umaGuia.isEmpty()) << umaGuia.join(QLatin1Char('\n')).toStdString();
            else
                EXPECT_FALSE(umaGuia.isEmpty());
        }
    }
    // a version without codes to check (none, or outside 3.x) checks nothing
    const GuiaDominios::ConferenciaAntiga nenhuma(QStringLiteral("E"), 0);
    EXPECT_TRUE(nenhuma.confere(guias.first().guia, {}, {}).isEmpty());
}

} // namespace

} // namespace guia_dominios_antiga_test
