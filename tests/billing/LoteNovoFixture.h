/*
 * Builds fixed guide data for tests of lot writing and lot storage. `guiaDe` picks a builder by
 * type code, and each builder starts from the shared row of `comum` and adds its own fields, lines
 * and expenses. The resulting `Guia` can take two paths: `escreve` turns guides into lot bytes or
 * a list of problems, while `gravaGuia` inserts one guide into the database tables. `folhas` then
 * flattens lot bytes into path lines that a test can compare. The amounts, dates and identifiers
 * agree with each other across the functions, so changing one usually means changing its
 * counterparts.
 */
#pragma once
// Guides of the new-standard lots as their routines return them: one complete guide of each kind
// (every required value, optional ones left empty unless `completa`), the lot file they make,
// and the file's leaves as "path=value" lines for element checks.
#include "LoteNovoGuias.h"
#include "TissArquivo.h"
#include "DbConnection.h"
#include "SqlComando.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <QXmlStreamReader>

namespace LoteNovoFixture {

using LoteNovoGuias::Guia;
using LoteNovoGuias::Linha;

// `inline` lets several test sources include this header while sharing a single object for each
// constant.
inline const QString kCnpj = QStringLiteral("11.222.333/0001-81");
inline const QString kCpf = QStringLiteral("52998224725");

// Without `completa` the four optional keys are absent from the row, not present with blank
// values. Every guide gets the same GuID 501 and provider number G0001, so a test that must tell
// guides apart has to overwrite them.
inline Linha comum(bool completa)
{
    Linha r{{"RegANS", "123456"},
            {"NumGuiaPrestador", "G0001"},
            {"NumCarteira", "0000111"},
            {"AtendimentoRN", "N"},
            {"NomePaciente", "MARIA SILVA"},
            {"CodigoOperadora", "12345"},
            {"NomeContratadoExecutante", "CLINICA VESTREL"},
            {"CnesExecutante", "1234567"},
            {"IndicacaoAcidente", "9"},
            {"RegimeAtendimento", "01"},
            {"TipoConsulta", "1"},
            {"DataAtendimento", QDate(2024, 5, 2)},
            {"GuID", 501}};
    if (completa) {
        r["NumGuiaOperadora"] = "OP778";
        r["CoberturaEspecial"] = "01";
        r["SaudeOcupacional"] = "01";
        r["ObservacaoJustificativa"] = "Retorno em 30 dias.";
    }
    return r;
}

inline Guia consulta(bool completa = false)
{
    Linha r = comum(completa);
    // The professional's name stays in the row as an empty value when `completa` is false, which
    // exercises a blank value as opposed to a missing key.
    r.insert({{"NomeProfExecutante", completa ? "ANA" : ""},
              {"ConselhoProfExecutante", "06"},
              {"NumeroConsProfExecutante", "1234"},
              {"UFProfExecutante", "SP"},
              {"CBOProfExecutante", "225125"}});
    Guia g;
    g.linha = r;
    // This line carries no Descricao or Qtde, unlike those from `item`; `gravaGuia` supplies both
    // when it stores the guide.
    g.itens = {Linha{{"GuiProcedID", 10}, {"Tabela", "22"}, {"CodigoProcedimento", "10101012"}, {"VrTotal", 150.0}}};
    return g;
}

// An executed line; `completa` names its professional (team member, fee professional).
inline Linha item(const QString &seq, double unit, int qtde = 1)
{
    // VrTotal is derived from the arguments: a unit value of 25.0 with `qtde` 2 gives 50.0. Guide
    // totals are not computed from it, so they must be adjusted by hand in the builders.
    return Linha{{"SeqRef", seq},
                 {"DataRealizacao", QDate(2024, 5, 2)},
                 {"Tabela", "22"},
                 {"CodigoProcedimento", "40301630"},
                 {"Descricao", "HEMOGRAMA COMPLETO"},
                 {"Qtde", qtde},
                 {"FatRedAcresc", 1.0},
                 {"VrUnit", unit},
                 {"VrTotal", unit * qtde},
                 {"GrauPart", "00"},
                 {"CodigoOpCPF", kCpf},
                 {"NomeProfissional", "BRUNO LIMA"},
                 {"ConselhoProfissional", "04"},
                 {"NumeroConselho", "998"},
                 {"UFProfissional", "RJ"},
                 {"CodigoCBO", "225125"}};
}

// The quantity and the factor are both 1.0, so the unit value and the total are the same figure.
inline Linha despesa(int seq, const QString &tipo, double total)
{
    return Linha{{"Out_sequencialItem", seq},
                 {"Out_dm_outrasDespesas", tipo},
                 {"Out_dataExecucao", QDate(2024, 5, 2)},
                 {"term_Codigo", "18"},
                 {"pro_codigo", "60000015"},
                 {"Out_quantidadeExecutada", 1.0},
                 {"Out_unidadeMedida", "036"},
                 {"Out_reducaoAcrescimo", 1.0},
                 {"Out_valorUnitario", total},
                 {"Out_valorTotal", total},
                 {"Out_descricaoProcedimento", "TAXA DE SALA"}};
}

inline Guia exame(bool completa = false)
{
    Linha r = comum(completa);
    // The totals must match the lines below: 30.0 plus 2 times 25.0 makes 80.0 for procedures, and
    // the complete guide's 50.0 expense raises the general total to 130.0.
    r.insert({{"ContratadoSolOperadora", "777"},
              {"NomeContratadoSol", "HOSPITAL SOLICITANTE"},
              {"NomeProfSolicitante", completa ? "CARLOS" : ""},
              {"ConselhoProfSol", "06"},
              {"NumeroConsSol", "4321"},
              {"UFProfSol", "SP"},
              {"CBOSol", "225125"},
              {"CaraterAtendimento", "1"},
              {"TipoAtendimento", "04"},
              {"VrTotalProced", 80.0},
              {"VrTotalGerarl", completa ? 130.0 : 80.0}});
    if (completa) {
        // The dates run in order: requested on 29 April, authorised on 30 April, performed on 2
        // May, with the password valid until 30 June.
        r.insert({{"NumGuiaSolIntern", "P123"},
                  {"DataAutoriz", QDate(2024, 4, 30)},
                  {"Senha", "S999"},
                  {"SenhaValidade", QDate(2024, 6, 30)},
                  {"DataSolicita", QDate(2024, 4, 29)},
                  {"IndicacaoClinica", "Investigação de anemia."},
                  {"MotivoEncerraAtend", "41"}});
    }
    Guia g;
    g.linha = r;
    g.itens = {item("1", 30.0), item("2", 25.0, 2)};
    if (completa)
        g.despesas = {despesa(3, "07", 50.0)};
    return g;
}

inline Guia honorario(bool completa = false)
{
    Linha r = comum(completa);
    // The billing period of 1 to 3 May encloses the 2 May date set by `item`, and the total equals
    // the single 300.0 line.
    r.insert({{"NumGuiaSolIntern", "INT555"},
              {"ContratadoSolOperadora", "888"},
              {"NomeContratadoSol", "HOSPITAL LOCAL"},
              {"CnesSolicitante", "7654321"},
              {"DataInicioFat", QDate(2024, 5, 1)},
              {"DatafimFat", QDate(2024, 5, 3)},
              {"VrTotalProced", 300.0}});
    if (completa)
        r["Senha"] = "S111";
    Guia g;
    g.linha = r;
    Linha l = item("1", 300.0);
    if (completa) {
        l.insert({{"HoraInicial", QTime(8, 0)}, {"HoraFinal", QTime(9, 30)}, {"Via", "1"}, {"Tecnica", "1"}});
    }
    g.itens = {l};
    return g;
}

inline Guia guiaDe(const QString &tipo, bool completa = false)
{
    // Any code other than "C" or "E" yields a fee guide, so a mistyped code does not fail here.
    return tipo == QLatin1String("C") ? consulta(completa) : tipo == QLatin1String("E") ? exame(completa)
                                                                                        : honorario(completa);
}

inline TissMensagem::Cabecalho cabecalho()
{
    TissMensagem::Cabecalho c;
    // The operator code and the ANS registration repeat the values `comum` puts in each guide,
    // keeping header and guides consistent.
    c.prestador = TissMensagem::identidadeNovoLote(QStringLiteral("12345"), QString());
    c.registroANS = QStringLiteral("123456");
    c.numeroLote = QStringLiteral("77");
    return c;
}

struct Lote
{
    QStringList problemas; // each problem's line
    QByteArray bytes;      // the file when there is none
};

inline Lote escreve(int versao, const QString &tipo, const QList<Guia> &guias)
{
    // `versao` must be a code that `doCodigo` resolves, because the result is dereferenced at
    // once.
    TissMensagem msg(*TissVersaoLote::doCodigo(versao), cabecalho());
    for (const Guia &g : guias)
        LoteNovoGuias::escreve(msg, tipo, g);
    Lote l;
    for (const TissProblema &p : msg.problemas())
        l.problemas << p.linha();
    // The file is finalised only after every guide has been written without a problem; otherwise
    // `bytes` stays empty. The fixed number and timestamp keep the inputs identical between runs.
    if (l.problemas.isEmpty())
        l.bytes = msg.finaliza(42, QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5))).bytes;
    return l;
}

// Stores a guide of the fixture's rows in a lot as the worklist leaves it (finished, billed), with
// its lines and expenses (`origem`: the appointment it comes from, -1 for none); its key.
inline qint64 gravaGuia(DbConnection &conn, qint64 idLote, qint64 op, const QString &tipo, const Guia &g, qint64 cli,
                        const QDateTime &momento, qint64 origem = -1)
{
    // Works on a copy, so the caller's guide is unchanged. `g.linha` must hold a row. The
    // fixture's GuID is dropped because the key comes from the insert.
    Linha r = *g.linha;
    r.remove(QStringLiteral("GuID"));
    r.insert({{"Cli_ID", cli},
              {"GuData", momento},
              {"GuRegOrigem", origem},
              {"GuRegTipo", "O"},
              {"GuTipoGuia", tipo == QLatin1String("E") ? "S" : tipo},
              {"GuiLog", ""},
              {"GuiStatus", "F"},
              {"GuValida", "F"},
              {"GuiFaturada", "S"},
              {"VersaoTISS", 9},
              {"CodigoLote", idLote},
              {"PacCodigo", 1},
              {"OpNumero", op}});
    // The guide goes in first because its lines and expenses need the new key, which procedures
    // hold as GuiID and expenses as GuID.
    const qint64 guId =
        SqlComando::insere(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao")).valores(r).executaNovaChave();
    for (Linha l : g.itens) {
        l.remove(QStringLiteral("GuiProcedID"));
        l.insert({{"GuiID", guId}, {"TipoItem", "P"}});
        if (!l.contains(QStringLiteral("Descricao")))
            l.insert(QStringLiteral("Descricao"), QStringLiteral("CONSULTA"));
        if (!l.contains(QStringLiteral("Qtde")))
            l.insert(QStringLiteral("Qtde"), 1);
        SqlComando::insere(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos")).valores(l).executa();
    }
    for (Linha d : g.despesas) {
        d.insert({{"Cli_ID", cli}, {"GuID", guId}, {"Con_Codigo", -1}});
        SqlComando::insere(conn, QStringLiteral("vestrel35_guias.consulta_outrasdespesas")).valores(d).executa();
    }
    return guId;
}

// The leaves of the file's guides as "path=value", the path from the guide element down
// ("guiaSP-SADT/valorTotal/valorTotalGeral=130.00"); every guide's leaves in order.
inline QStringList folhas(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    QStringList caminho, saida;
    bool dentro = false;
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (dentro)
                caminho << xml.name().toString();
            else if (xml.name() == QLatin1String("guiasTISS"))
                dentro = true;
            // Drops the whitespace between a parent's opening tag and its child, so it cannot leak
            // into the child's value.
            texto.clear();
        } else if (xml.isCharacters()) {
            // Appends because the reader may deliver one element's text in several pieces.
            texto += xml.text();
        } else if (xml.isEndElement() && dentro) {
            // `guiasTISS` itself was never pushed onto the path, so its end must skip the
            // `removeLast` below.
            if (xml.name() == QLatin1String("guiasTISS")) {
                dentro = false;
                continue;
            }
            if (!texto.trimmed().isEmpty())
                saida << caminho.join(QLatin1Char('/')) + QLatin1Char('=') + texto;
            else
                saida << caminho.join(QLatin1Char('/')) + QLatin1Char('/');
            texto.clear();
            caminho.removeLast();
        }
    }
    return saida;
}

} // namespace LoteNovoFixture
