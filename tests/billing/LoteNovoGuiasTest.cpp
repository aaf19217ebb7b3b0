// The guide elements of the new-standard lot files: every kind valid in every version, what each
// version writes, and the values that cannot make a valid file refused by guide and field.
#include "LoteNovoFixture.h"
#include "TissArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace LoteNovoGuiasCasos {

using namespace LoteNovoFixture;

namespace {

const QStringList kTipos = {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("H")};

QString versaoTexto(int codigo)
{
    return TissVersaoLote::doCodigo(codigo)->texto;
}

// The leaves of one guide written in a version; fails when the guide has problems.
QStringList escrito(int versao, const QString &tipo, const Guia &g)
{
    const Lote l = escreve(versao, tipo, {g});
    EXPECT_TRUE(l.problemas.isEmpty()) << l.problemas.join(QLatin1Char('\n')).toStdString();
    return folhas(l.bytes);
}

QStringList problemas(int versao, const QString &tipo, const Guia &g)
{
    return escreve(versao, tipo, {g}).problemas;
}

// The schema's errors for the bytes, empty when valid.
std::string validacao(const QByteArray &bytes, const QString &versao)
{
    return TissArquivo::errosValidacaoBytes(bytes, versao).toStdString();
}

bool tem(const QStringList &folhas, const QString &prefixo)
{
    return std::any_of(folhas.cbegin(), folhas.cend(), [&](const QString &f) { return f.startsWith(prefixo); });
}

} // namespace

// One guide of each kind, with only its required values and with every optional one, is valid
// in each of the nine versions (4.00.01 against the 4.01.00 schema).
TEST(LoteNovoGuiasTest, EveryKindIsValidInEveryVersion)
{
    for (const QString &tipo : kTipos)
        for (bool completa : {false, true})
            for (int v = 1; v <= 9; ++v) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(tipo, versaoTexto(v), completa ? "completa" : "mínima").toStdString());
                const Lote l = escreve(v, tipo, {guiaDe(tipo, completa)});
                ASSERT_TRUE(l.problemas.isEmpty()) << l.problemas.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(validacao(l.bytes, versaoTexto(v)), std::string());
            }
}

// A hundred guides keep their order; the file stays valid.
TEST(LoteNovoGuiasTest, AHundredGuidesKeepTheirOrder)
{
    for (const QString &tipo : kTipos) {
        QList<Guia> guias;
        for (int i = 1; i <= 100; ++i) {
            Guia g = guiaDe(tipo);
            (*g.linha)[QStringLiteral("NumGuiaPrestador")] = QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
            guias << g;
        }
        const Lote l = escreve(9, tipo, guias);
        ASSERT_TRUE(l.problemas.isEmpty());
        EXPECT_EQ(validacao(l.bytes, QStringLiteral("4.01.00")), std::string());
        QStringList numeros;
        for (const QString &f : folhas(l.bytes))
            if (f.contains(QLatin1String("/numeroGuiaPrestador=")))
                numeros << f.section(QLatin1Char('='), 1);
        ASSERT_EQ(numeros.size(), 100);
        EXPECT_EQ(numeros.first(), QStringLiteral("N001"));
        EXPECT_EQ(numeros.last(), QStringLiteral("N100"));
        EXPECT_TRUE(std::is_sorted(numeros.cbegin(), numeros.cend()));
    }
}

// What each family writes: the 3.x names, the 4.x care regime, and the item numbers from 3.04.00.
TEST(LoteNovoGuiasTest, FamiliesWriteTheirOwnElements)
{
    struct Caso
    {
        int versao;
        bool nomes, regime, sequencial;
    };
    const Caso casos[] = {{2, true, false, false}, {3, true, false, false}, {4, true, false, true},
                          {6, true, false, true},  {7, false, true, true},  {9, false, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(versaoTexto(c.versao).toStdString());
        const QStringList con = escrito(c.versao, QStringLiteral("C"), consulta());
        EXPECT_EQ(tem(con, QStringLiteral("guiaConsulta/dadosBeneficiario/nomeBeneficiario=MARIA SILVA")), c.nomes);
        EXPECT_EQ(tem(con, QStringLiteral("guiaConsulta/contratadoExecutante/nomeContratado=")), c.nomes);
        EXPECT_EQ(tem(con, QStringLiteral("guiaConsulta/dadosAtendimento/regimeAtendimento=01")), c.regime);

        const QStringList sadt = escrito(c.versao, QStringLiteral("E"), exame(true));
        EXPECT_EQ(tem(sadt, QStringLiteral("guiaSP-SADT/dadosSolicitante/nomeContratadoSolicitante=")), !c.nomes);
        EXPECT_EQ(tem(sadt, QStringLiteral("guiaSP-SADT/dadosSolicitante/contratadoSolicitante/nomeContratado=")),
                  c.nomes);
        EXPECT_EQ(tem(sadt, QStringLiteral("guiaSP-SADT/procedimentosExecutados/procedimentoExecutado/sequencialItem=1")),
                  c.sequencial);
        EXPECT_EQ(tem(sadt, QStringLiteral("guiaSP-SADT/outrasDespesas/despesa/sequencialItem=3")), c.sequencial);

        const QStringList hon = escrito(c.versao, QStringLiteral("H"), honorario());
        EXPECT_EQ(tem(hon, QStringLiteral("guiaHonorarios/beneficiario/nomeBeneficiario=")), c.nomes);
        EXPECT_EQ(tem(hon, QStringLiteral("guiaHonorarios/dadosContratadoExecutante/nomeContratadoExecutante=")), c.nomes);
        EXPECT_EQ(tem(hon, QStringLiteral("guiaHonorarios/procedimentosRealizados/procedimentoRealizado/sequencialItem=1")),
                  c.sequencial);
    }
}

// Which element carries an identification: the three-way choice of the contracted parties, the
// fee place (CNPJ or code) and the team members (CPF or code); documents as digits.
TEST(LoteNovoGuiasTest, IdentitiesPickTheirElement)
{
    struct Caso
    {
        QString valor;
        QString contratado; // consultation's contratadoExecutante
        QString local;      // fee localContratado/codigoContratado
        QString membro;     // SP/SADT team member's codProfissional
    };
    const Caso casos[] = {
        {kCnpj, "cnpjContratado=11222333000181", "cnpjLocalExecutante=11222333000181",
         "codigoPrestadorNaOperadora=11222333000181"},
        {kCpf, "cpfContratado=52998224725", "codigoNaOperadora=52998224725", "cpfContratado=52998224725"},
        {" 4455 ", "codigoPrestadorNaOperadora=4455", "codigoNaOperadora=4455", "codigoPrestadorNaOperadora=4455"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        Guia con = consulta();
        (*con.linha)[QStringLiteral("CodigoOperadora")] = c.valor;
        EXPECT_TRUE(tem(escrito(9, QStringLiteral("C"), con), QStringLiteral("guiaConsulta/contratadoExecutante/") + c.contratado));
        Guia hon = honorario();
        (*hon.linha)[QStringLiteral("ContratadoSolOperadora")] = c.valor;
        EXPECT_TRUE(tem(escrito(9, QStringLiteral("H"), hon),
                        QStringLiteral("guiaHonorarios/localContratado/codigoContratado/") + c.local));
        Guia sadt = exame();
        sadt.itens[0][QStringLiteral("CodigoOpCPF")] = c.valor;
        EXPECT_TRUE(tem(escrito(9, QStringLiteral("E"), sadt),
                        QStringLiteral("guiaSP-SADT/procedimentosExecutados/procedimentoExecutado/equipeSadt/codProfissional/")
                            + c.membro));
    }
    Guia vazio = consulta();
    (*vazio.linha)[QStringLiteral("CodigoOperadora")] = QString();
    EXPECT_EQ(problemas(9, QStringLiteral("C"), vazio),
              QStringList{QStringLiteral("Guia G0001 - MARIA SILVA: Código do contratado executante não informado.")});
}

// The SP/SADT authorisation: opened by its number, date or code (then dated), never by a
// validity alone.
TEST(LoteNovoGuiasTest, SadtAuthorisation)
{
    struct Caso
    {
        const char *nome;
        QVariant data, senha, validade;
        QStringList esperado; // the authorisation's leaves, or the problem
        bool problema;
    };
    const Caso casos[] = {
        {"none", {}, {}, {}, {}, false},
        {"date only", QDate(2024, 4, 30), {}, {}, {"dadosAutorizacao/dataAutorizacao=2024-04-30"}, false},
        {"code and date", QDate(2024, 4, 30), "S1", QDate(2024, 6, 1),
         {"dadosAutorizacao/dataAutorizacao=2024-04-30", "dadosAutorizacao/senha=S1",
          "dadosAutorizacao/dataValidadeSenha=2024-06-01"},
         false},
        {"code without date", {}, "S1", {}, {"Guia G0001 - MARIA SILVA: Data da autorização não informado."}, true},
        {"validity only", {}, {}, QDate(2024, 6, 1), {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Guia g = exame();
        (*g.linha)[QStringLiteral("DataAutoriz")] = c.data;
        (*g.linha)[QStringLiteral("Senha")] = c.senha;
        (*g.linha)[QStringLiteral("SenhaValidade")] = c.validade;
        if (c.problema) {
            EXPECT_EQ(problemas(9, QStringLiteral("E"), g), c.esperado);
            continue;
        }
        QStringList aut;
        for (const QString &f : escrito(9, QStringLiteral("E"), g))
            if (f.startsWith(QLatin1String("guiaSP-SADT/dadosAutorizacao/")) && f.contains(QLatin1Char('=')))
                aut << f.mid(QStringLiteral("guiaSP-SADT/").size());
        EXPECT_EQ(aut, c.esperado);
    }
}

// The SP/SADT team: only a line naming its professional has one, with that professional's own
// council; the fee's professional needs a participation degree.
TEST(LoteNovoGuiasTest, TeamsAndProfessionals)
{
    const QString eq = QStringLiteral("guiaSP-SADT/procedimentosExecutados/procedimentoExecutado/equipeSadt/");
    Guia nenhum = exame();
    nenhum.itens[0][QStringLiteral("CodigoOpCPF")] = QString();
    nenhum.itens[0][QStringLiteral("NomeProfissional")] = QString();
    nenhum.itens.removeLast();
    (*nenhum.linha)[QStringLiteral("VrTotalGerarl")] = 30.0;
    EXPECT_FALSE(tem(escrito(9, QStringLiteral("E"), nenhum), eq));

    Guia proprio = exame();
    (*proprio.linha)[QStringLiteral("ConselhoProfSol")] = QStringLiteral("06");
    proprio.itens[0][QStringLiteral("ConselhoProfissional")] = QStringLiteral("04");
    proprio.itens[0][QStringLiteral("GrauPart")] = QString();
    const QStringList f = escrito(9, QStringLiteral("E"), proprio);
    EXPECT_TRUE(tem(f, eq + QStringLiteral("conselho=04")));
    EXPECT_FALSE(tem(f, eq + QStringLiteral("conselho=06")));
    EXPECT_FALSE(tem(f.mid(0, f.indexOf(eq + QStringLiteral("nomeProf=BRUNO LIMA"))), eq + QStringLiteral("grauPart")));
    EXPECT_EQ(validacao(escreve(9, QStringLiteral("E"), {proprio}).bytes, QStringLiteral("4.01.00")), std::string());

    Guia semGrau = honorario();
    semGrau.itens[0][QStringLiteral("GrauPart")] = QString();
    EXPECT_EQ(problemas(9, QStringLiteral("H"), semGrau),
              QStringList{QStringLiteral("Guia G0001 - MARIA SILVA: item 1: Grau de participação não informado.")});
}

// Fee items: the two times together or neither.
TEST(LoteNovoGuiasTest, FeeHoursBothOrNone)
{
    const QString it = QStringLiteral("guiaHonorarios/procedimentosRealizados/procedimentoRealizado/");
    Guia ambas = honorario(true);
    const QStringList f = escrito(4, QStringLiteral("H"), ambas);
    EXPECT_TRUE(tem(f, it + QStringLiteral("horaInicial=08:00:00")));
    EXPECT_TRUE(tem(f, it + QStringLiteral("horaFinal=09:30:00")));
    Guia uma = honorario(true);
    uma.itens[0][QStringLiteral("HoraFinal")] = QVariant();
    const QStringList g = escrito(4, QStringLiteral("H"), uma);
    EXPECT_FALSE(tem(g, it + QStringLiteral("hora")));
}

// Texts are escaped in the file and hashed as written; one too long for its TISS field after
// the reduction (an ellipsis grows to three dots) is refused naming it; CR LF becomes LF.
TEST(LoteNovoGuiasTest, TextsEscapedReducedAndMeasured)
{
    Guia g = consulta();
    (*g.linha)[QStringLiteral("NomeContratadoExecutante")] = QStringLiteral("JOÃO & <CIA>");
    (*g.linha)[QStringLiteral("NomePaciente")] = QStringLiteral("a – “b”…");
    (*g.linha)[QStringLiteral("ObservacaoJustificativa")] = QStringLiteral("linha 1\r\nlinha 2");
    const Lote l = escreve(3, QStringLiteral("C"), {g});
    ASSERT_TRUE(l.problemas.isEmpty()) << l.problemas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l.bytes.contains("<ans:nomeContratado>JO\xC3O &amp; &lt;CIA&gt;</ans:nomeContratado>"));
    EXPECT_TRUE(l.bytes.contains("<ans:nomeBeneficiario>a - \"b\"...</ans:nomeBeneficiario>"));
    EXPECT_TRUE(l.bytes.contains("<ans:observacao>linha 1\nlinha 2</ans:observacao>"));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("lote.xml"));
    QFile out(arquivo);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(l.bytes);
    out.close();
    EXPECT_EQ(TissArquivo::hashRecalculado(arquivo), TissArquivo::hashGravado(arquivo));
    EXPECT_EQ(TissArquivo::errosValidacao(arquivo, QStringLiteral("3.03.03")), QString());

    struct Caso
    {
        QString nome;
        bool problema;
    };
    const Caso casos[] = {{QString(70, QLatin1Char('A')), false},
                          {QString(69, QLatin1Char('A')) + QStringLiteral("…"), true},
                          {QString(71, QLatin1Char('A')), true}};
    for (const Caso &c : casos) {
        Guia n = consulta();
        (*n.linha)[QStringLiteral("NomePaciente")] = c.nome;
        const QStringList p = problemas(3, QStringLiteral("C"), n);
        if (c.problema)
            EXPECT_EQ(p, QStringList{QStringLiteral("Guia G0001 - %1: Nome do beneficiário com mais de 70 caracteres.")
                                         .arg(c.nome)});
        else
            EXPECT_TRUE(p.isEmpty());
        // 4.x does not write the name: no problem there
        EXPECT_TRUE(problemas(9, QStringLiteral("C"), n).isEmpty());
    }
}

// Money and quantities at the standard's limits; a null value of an item is 0.00, a null
// factor no reduction (1.00), so each line's total is quantity x unit x factor in the file.
TEST(LoteNovoGuiasTest, MoneyAndQuantityLimits)
{
    struct Caso
    {
        const char *coluna;
        QVariant valor;
        QString escrito;  // the leaf written, or
        QString problema; // the problem
    };
    const QString it = QStringLiteral("guiaSP-SADT/procedimentosExecutados/procedimentoExecutado/");
    const Caso casos[] = {
        {"VrUnit", 0.0, it + "valorUnitario=0.00", {}},
        {"VrUnit", QVariant(), it + "valorUnitario=0.00", {}},
        {"VrUnit", 999999.99, it + "valorUnitario=999999.99", {}},
        {"VrUnit", 1000000.0, {}, "item 1: Valor unitário acima do limite do padrão TISS."},
        {"Qtde", 999, it + "quantidadeExecutada=999", {}},
        {"Qtde", 1000, {}, "item 1: Quantidade executada acima do limite do padrão TISS."},
        {"FatRedAcresc", QVariant(), it + "reducaoAcrescimo=1.00", {}},
        {"FatRedAcresc", 0.7, it + "reducaoAcrescimo=0.70", {}},
        {"SeqRef", "A1", {}, "item A1: Sequencial do item não é um número de até 4 dígitos."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor.toString().toStdString());
        Guia g = exame();
        g.itens.removeLast();
        g.itens[0][QLatin1String(c.coluna)] = c.valor;
        (*g.linha)[QStringLiteral("VrTotalGerarl")] = QVariant(); // the sum of the items, whatever they are
        const Lote l = escreve(9, QStringLiteral("E"), {g});
        if (!c.problema.isEmpty()) {
            EXPECT_EQ(l.problemas, QStringList{QStringLiteral("Guia G0001 - MARIA SILVA: ") + c.problema});
            continue;
        }
        ASSERT_TRUE(l.problemas.isEmpty()) << l.problemas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(folhas(l.bytes).contains(c.escrito)) << folhas(l.bytes).join(QLatin1Char('\n')).toStdString();
    }
    // a guide's total over 99999999.99
    Guia h = honorario();
    (*h.linha)[QStringLiteral("VrTotalProced")] = 100000000.0;
    EXPECT_EQ(problemas(9, QStringLiteral("H"), h),
              QStringList{QStringLiteral("Guia G0001 - MARIA SILVA: Valor total dos honorários acima do limite do padrão TISS.")});
}

// The SP/SADT guide lists its other expenses and its partial totals; the totals in the file are
// the sums of its items in cents, in every family; a billed total that differs is refused.
TEST(LoteNovoGuiasTest, SadtTotalsAreTheSumOfTheItems)
{
    Guia g = exame(true);
    g.itens = {item("1", 10.01), item("2", 20.02, 3)};
    g.despesas = {despesa(3, "01", 1.10), despesa(4, "02", 2.20), despesa(5, "03", 3.30),
                  despesa(6, "05", 4.40), despesa(7, "07", 5.50), despesa(8, "08", 6.60)};
    (*g.linha)[QStringLiteral("VrTotalGerarl")] = 10.01 + 60.06 + 23.10;
    for (int v : {3, 6, 9}) {
        SCOPED_TRACE(versaoTexto(v).toStdString());
        const Lote l = escreve(v, QStringLiteral("E"), {g});
        ASSERT_TRUE(l.problemas.isEmpty()) << l.problemas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(validacao(l.bytes, versaoTexto(v)), std::string());
        qint64 itens = 0;
        QMap<QString, QString> totais;
        for (const QString &f : folhas(l.bytes)) {
            const QString valor = f.section(QLatin1Char('='), 1);
            if (f.endsWith(QLatin1String("/valorTotal=") + valor) && !f.startsWith(QLatin1String("guiaSP-SADT/valorTotal/")))
                itens += qRound64(valor.toDouble() * 100);
            if (f.startsWith(QLatin1String("guiaSP-SADT/valorTotal/")))
                totais[f.section(QLatin1Char('/'), 2).section(QLatin1Char('='), 0, 0)] = valor;
        }
        EXPECT_EQ(totais.value("valorProcedimentos"), QStringLiteral("70.07"));
        EXPECT_EQ(totais.value("valorGasesMedicinais"), QStringLiteral("1.10"));
        EXPECT_EQ(totais.value("valorMedicamentos"), QStringLiteral("2.20"));
        EXPECT_EQ(totais.value("valorMateriais"), QStringLiteral("3.30"));
        EXPECT_EQ(totais.value("valorDiarias"), QStringLiteral("4.40"));
        EXPECT_EQ(totais.value("valorTaxasAlugueis"), QStringLiteral("5.50"));
        EXPECT_EQ(totais.value("valorOPME"), QStringLiteral("6.60"));
        EXPECT_EQ(totais.value("valorTotalGeral"), QStringLiteral("93.17"));
        EXPECT_EQ(itens, 9317);
    }
    (*g.linha)[QStringLiteral("VrTotalGerarl")] = 100.0;
    EXPECT_EQ(problemas(9, QStringLiteral("E"), g),
              QStringList{QStringLiteral("Guia G0001 - MARIA SILVA: Valor total geral da guia (100.00) difere da soma dos "
                                         "itens (93.17).")});
}

// The consultation writes its first line by GuiProcedID, whatever order the lines came in; a
// guide without a line, a fee guide without items or request number, an SP/SADT guide without
// items, and a guide its routine did not return.
TEST(LoteNovoGuiasTest, LinesAndMissingGuides)
{
    Guia con = consulta();
    con.itens = {Linha{{"GuiProcedID", 7}, {"Tabela", "22"}, {"CodigoProcedimento", "20000002"}, {"VrTotal", 2.0}},
                 Linha{{"GuiProcedID", 3}, {"Tabela", "22"}, {"CodigoProcedimento", "10000001"}, {"VrTotal", 1.0}}};
    const QStringList f = escrito(9, QStringLiteral("C"), con);
    EXPECT_TRUE(f.contains(QStringLiteral("guiaConsulta/dadosAtendimento/procedimento/codigoProcedimento=10000001")));
    EXPECT_TRUE(f.contains(QStringLiteral("guiaConsulta/dadosAtendimento/procedimento/valorProcedimento=1.00")));

    const QString onde = QStringLiteral("Guia G0001 - MARIA SILVA: ");
    Guia semLinha = consulta();
    semLinha.itens.clear();
    EXPECT_EQ(problemas(9, QStringLiteral("C"), semLinha), QStringList{onde + "Procedimento da consulta não informado."});

    Guia semItens = honorario();
    semItens.itens.clear();
    (*semItens.linha)[QStringLiteral("NumGuiaSolIntern")] = QString();
    EXPECT_EQ(problemas(9, QStringLiteral("H"), semItens),
              (QStringList{onde + "Guia de solicitação de internação não informado.",
                           onde + "Nenhum procedimento realizado na guia."}));

    Guia sadtSemItens = exame();
    sadtSemItens.itens.clear();
    (*sadtSemItens.linha)[QStringLiteral("VrTotalGerarl")] = 0.0;
    for (int v : {1, 9}) {
        const Lote l = escreve(v, QStringLiteral("E"), {sadtSemItens});
        ASSERT_TRUE(l.problemas.isEmpty());
        EXPECT_FALSE(tem(folhas(l.bytes), QStringLiteral("guiaSP-SADT/procedimentosExecutados")));
        EXPECT_EQ(validacao(l.bytes, versaoTexto(v)), std::string());
    }

    for (const QString &tipo : kTipos) {
        Guia perdida;
        perdida.numero = QStringLiteral("G0009");
        perdida.paciente = QStringLiteral("JOSE");
        EXPECT_EQ(problemas(9, tipo, perdida), QStringList{QStringLiteral("Guia G0009 - JOSE: Guia não encontrada.")});
    }
}

// Per kind and family, a guide that cannot make a valid file: its problems, named.
TEST(LoteNovoGuiasTest, IncompleteGuidesNameTheirProblems)
{
    for (const QString &tipo : kTipos)
        for (int v : {1, 5, 8}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(tipo, versaoTexto(v)).toStdString());
            Guia g = guiaDe(tipo);
            (*g.linha)[QStringLiteral("NumCarteira")] = QStringLiteral("  ");
            (*g.linha)[QStringLiteral("CnesExecutante")] = QString();
            g.itens[0][QStringLiteral("CodigoProcedimento")] = QString();
            const QString item = tipo == QLatin1String("C") ? QString() : QStringLiteral("item 1: ");
            EXPECT_EQ(problemas(v, tipo, g),
                      (QStringList{QStringLiteral("Guia G0001 - MARIA SILVA: Número da carteira não informado."),
                                   QStringLiteral("Guia G0001 - MARIA SILVA: CNES do executante não informado."),
                                   QStringLiteral("Guia G0001 - MARIA SILVA: %1Código do procedimento não informado.").arg(item)}));
        }
}

// Golden lots, kind x family: a guide with every optional value and one with the required ones
// only, leaf by leaf as tests/billing/golden/ keeps them (VESTREL_ATUALIZA_GOLDEN=1 rewrites them).
TEST(LoteNovoGuiasTest, GoldenLots)
{
    const QString pasta = QStringLiteral(VESTREL_SOURCE_DIR "/tests/billing/golden/");
    const bool atualiza = qEnvironmentVariableIntValue("VESTREL_ATUALIZA_GOLDEN") == 1;
    for (const QString &tipo : kTipos)
        for (int v : {3, 6, 9}) {
            const QString nome = QStringLiteral("lote-%1-%2.txt").arg(tipo, versaoTexto(v));
            SCOPED_TRACE(nome.toStdString());
            Guia minima = guiaDe(tipo);
            (*minima.linha)[QStringLiteral("NumGuiaPrestador")] = QStringLiteral("G0002");
            const Lote l = escreve(v, tipo, {guiaDe(tipo, true), minima});
            ASSERT_TRUE(l.problemas.isEmpty()) << l.problemas.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(validacao(l.bytes, versaoTexto(v)), std::string());
            const QString atual = folhas(l.bytes).join(QLatin1Char('\n')) + QLatin1Char('\n');
            QFile f(pasta + nome);
            if (atualiza) {
                QDir().mkpath(pasta);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(atual.toUtf8());
                continue;
            }
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << nome.toStdString();
            const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            const QStringList obtido = atual.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < std::max(esperado.size(), obtido.size()); ++i)
                ASSERT_EQ(obtido.value(i).toStdString(), esperado.value(i).toStdString()) << "leaf " << i + 1;
        }
}

} // namespace LoteNovoGuiasCasos
