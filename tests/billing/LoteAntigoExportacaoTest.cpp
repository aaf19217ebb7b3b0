// The export of an older (3.x) lot from the database: the version choice, the value rules, the
// consultation and fee writers with their log, golden files of every version validated against
// the official schemas with the hash recomputed, refused and failed runs leaving everything as
// it was, and desks exporting at once.
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "LoteAntigoExportacao.h"
#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "Interrupcoes.h"
#include "TissArquivo.h"
#include "LotesAntigosSql.h"
#include "SqlComando.h"
#include "platform/AppError.h"
#include "platform/FolderSync.h"
#include "platform/Folders.h"
#include "PastaLotes.h"
#include "ProxyBanco.h"
#include "common/myProcsTexto.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTime>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace LoteAntigoExportacaoCasos {

using namespace LoteAntigoExportacao;
using LoteAntigo::Origem;
using Linha = QVariantMap;

namespace {

// The instant the fixture's clock stands at. Its day is spelled out again in the expected folder
// names, such as "/2026-03-20/SAUDE TESTE", so a change here has to be carried into those paths
// and can alter the golden files too.
const QDateTime kMomento(QDate(2026, 3, 20), QTime(10, 15, 30));
// Some tests update the clinic's row with a literal "WHERE Cli_ID=1", so this must stay 1 for them
// to touch the clinic that exports.
constexpr qint64 kCli = 1;
constexpr qint64 kOutraClinica = 2;
// Tests with several lots count up from here (kLote + 1, kLote + i, kLote + 100 + i), and the
// expected log and message texts hold 58001 as plain text. A new value needs those texts changed
// and the neighbouring numbers kept free.
constexpr qint64 kLote = 58001;

// The clinic's consultation lot `lote` of "SAUDE TESTE", TISS 3.04.01: the request the races and
// the link tests start from.
Pedido pedidoConsulta(qint64 lote = kLote)
{
    // The progress callback is left empty. Tests that must act in the middle of an export set it
    // on the copy they get back, before passing that copy to exporta().
    Pedido p;
    p.cliId = kCli;
    p.lote = lote;
    p.origem = Origem::Consulta;
    p.versao = QStringLiteral("3.04.01");
    p.operadora = QStringLiteral("SAUDE TESTE");
    return p;
}

// A file that cannot be opened reads as empty instead of stopping the test. A golden file that is
// not there therefore shows up as a difference in content, with its path in the failure message.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Matches a whole line with its colour, not a part of it. The expected text must carry each blank
// of the original: "Caráter de atendimento faltando. " with its last space is found, and without
// it is not.
bool temLinha(const Resultado &r, Cor cor, const QString &texto)
{
    return r.linhas.contains(LinhaLog{cor, texto});
}

// The whole log as one text for failure messages, each line led by the number of its colour, so a
// line with the right words and the wrong colour can be told apart.
QString log(const Resultado &r)
{
    QStringList l;
    for (const LinhaLog &x : r.linhas)
        l << QString::number(int(x.cor)) + QStringLiteral(" ") + x.texto;
    return l.join(QLatin1Char('\n'));
}

// The database, folders, clock and row builders that the export tests share. The builders fill in
// m_op and m_med where a test gives no operator or doctor, so fixture(), or the two assignments by
// hand, must come after SetUp() and before lote(), consulta(), honorario() or sadt(). Tests that
// run a table of cases call SetUp() again for each case, so it has to bring back the full starting
// state by itself.
class LoteAntigoExportacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // cad_clientes is on the list because some cases rewrite the clinic's CNPJ or CPF, which
        // would otherwise reach the next case. After this the tests count on clinic 1 having no
        // row in lotes_sequencia: several check that seq() is invalid, or insert the row
        // themselves.
        TestDatabase::reset({QStringLiteral("consulta"), QStringLiteral("guia_honorario"),
                             QStringLiteral("guia_honorario_procedimentos"), QStringLiteral("lotes_cabecalho"),
                             QStringLiteral("lotes_sequencia"), QStringLiteral("cad_operadoras"),
                             QStringLiteral("cad_medicos"), QStringLiteral("cad_paciente"),
                             QStringLiteral("consulta_procedimentos"), QStringLiteral("consulta_outrasdespesas"),
                             QStringLiteral("vestrel35_administradores.cad_clientes")});
        // A run stopped halfway may have left the trigger on the server, where it would refuse the
        // change of status in each export that follows. Dropping it here too means the start does
        // not depend on an earlier TearDown().
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_lote_status"));
        // Numbers start over with the database, so files of an earlier case would be counted as
        // this one's and could hold the same numbers. The export records go as well, because a
        // record left behind would be settled by the next export or check.
        QDir(Folders::xmlDir()).removeRecursively();
        QDir(LoteRegistro::pastaDuvidas()).removeRecursively();
        // Replaces the connection of the previous case, so a case does not go on with a session in
        // which an earlier export failed.
        conn = makeTestConnection();
    }
    // An ASSERT that fails leaves the test body at once and skips the DROP written there. The
    // trigger lives on the server and not in the test's connection, so it is taken away here as
    // well.
    void TearDown() override
    {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_lote_status"));
    }

    // Takes the full table name and a map from column to value, and gives back the key of the new
    // row, which the callers use to tie guides to patients and lines to guides.
    qint64 insere(const QString &tabela, const Linha &valores)
    {
        return SqlComando::insere(*conn, tabela).valores(valores).executaNovaChave();
    }

    // The trade name defaults to the one exporta() and pedidoConsulta() ask for, which also names
    // the operator's dated folder. An empty codOp is a case of its own: the header then has to
    // identify the clinic by CNPJ or CPF.
    qint64 operadora(const QString &codOp = QStringLiteral("VS-3031"), qint64 cli = kCli,
                     const QString &fantasia = QStringLiteral("SAUDE TESTE"))
    {
        return insere(QStringLiteral("vestrel35_clientes.cad_operadoras"),
                      {{"Cli_ID", cli}, {"Op_Data", QDate(2024, 1, 1)}, {"Op_Nome", fantasia}, {"Op_Fantasia", fantasia},
                       {"Op_Status", "A"}, {"Op_Particular", "N"}, {"Op_RegANS", "418877"}, {"Op_CodOP", codOp},
                       {"Op_versaoTiss", "3.04.01"}});
    }
    // Makes a new patient on each call, so two guides never share a patient row even when the same
    // name is passed for both.
    qint64 paciente(const QString &nome, qint64 cli = kCli)
    {
        return insere(QStringLiteral("vestrel35_clientes.cad_paciente"),
                      {{"Cli_ID", cli}, {"Pac_Data", QDate(2024, 1, 1)}, {"Pac_Nome", nome}, {"Pac_Status", "A"}});
    }
    qint64 medico(const Linha &muda = {})
    {
        Linha m{{"Cli_ID", kCli}, {"Med_Data", QDate(2024, 1, 1)}, {"Med_Nome", "Dra. Marina Lopes"}, {"Med_Senha", "x"},
                {"Med_Mail", "m@x.example"}, {"Med_Status", "A"}, {"Med_CPF", "52998224725"}, {"Med_CRMNum", "654321"},
                {"Med_CRMUF", "SP"}, {"Med_CRMTabTISS", "06"}, {"Med_Conselho", "CRM"}, {"Med_CRM", "CRM654321"},
                {"Med_Adm", ""}, {"Cbo_Codigo", "225125"}};
        // insert() on the map replaces the value of a key that is there and adds one that is not,
        // so the caller's value wins over the default. With {{"Med_CPF", "123"}} the doctor keeps
        // the other columns and gets the short CPF. The other builders merge their changes in the
        // same way.
        for (auto it = muda.cbegin(); it != muda.cend(); ++it)
            m.insert(it.key(), it.value());
        return insere(QStringLiteral("vestrel35_clientes.cad_medicos"), m);
    }
    // An operator of 0 stands for m_op. The lot starts with status "A", which refused exports must
    // leave and finished ones turn into "P". Lot_QtdeGuias stays 0 however many guides are added
    // later, so the refusals for no guides and for more than 100 cannot be coming from this
    // column.
    void lote(Origem origem, qint64 lot = kLote, qint64 op = 0, qint64 cli = kCli)
    {
        insere(QStringLiteral("vestrel35_clientes.lotes_cabecalho"),
               {{"Lot_Cod", lot}, {"Cli_ID", cli}, {"Op_ID", op ? op : m_op}, {"Lot_Tipo", LoteAntigo::tipoLote(origem)},
                {"Lot_Status", "A"}, {"Lot_Data", QDate(2026, 3, 10)}, {"Lot_DataFim", QDate(2026, 3, 10)},
                {"Lot_VersaoXML", "3"}, {"Lot_QtdeGuias", 0}, {"Lot_ValorTotal", 0}});
    }
    // A consultation guide of the lot with every value; `muda` replaces columns (a null QVariant
    // empties one).
    qint64 consulta(const Linha &muda = {}, const QString &nome = QStringLiteral("ANA SOUZA"), qint64 lot = kLote,
                    qint64 med = 0, qint64 cli = kCli, qint64 op = 0)
    {
        // A doctor or operator of 0 stands for the fixture's own. The patient is made in the
        // clinic passed as cli, so a guide for the second clinic needs its operator passed too,
        // since m_op belongs to the first.
        Linha c{{"Cli_ID", cli}, {"Con_Data", QDate(2026, 3, 2)}, {"Con_Hora", "14:30"},
                {"Con_Data_Horario", QDateTime(QDate(2026, 3, 2), QTime(14, 30))}, {"Med_ID", med ? med : m_med},
                {"Con_Status", "R"}, {"Con_Origem", "C"}, {"Pac_Codigo", paciente(nome, cli)}, {"Op_ID", op ? op : m_op},
                {"Con_Tipo", "N"}, {"Con_NumGuia", "0000058001"}, {"ID_Lote", lot}, {"Con_LiberaLote", "L"},
                {"Pac_Matricula", "VS0001234"}, {"Con_AtendRN", "N"}, {"Cbo_Codigo", "225125"},
                {"Con_IndicaAcidente", "9"}, {"Con_TipoConsulta", "1"}, {"Pro_TabelaTISS", "22"},
                {"Pro_Codigo", "10101012"}, {"Pro_Nome", "Consulta em consultório"}, {"Pro_Valor", 150.0},
                {"Con_TotalGeral", 150.0}};
        for (auto it = muda.cbegin(); it != muda.cend(); ++it)
            c.insert(it.key(), it.value());
        return insere(QStringLiteral("vestrel35_clientes.consulta"), c);
    }
    // The fee guide names its own contracted parties. The lot's header identity follows
    // Hon_ContratadoExecutanteCNPJ: emptying that column is the "no header identity" case. The
    // total of 525.50 is the sum of the two lines loteHonorario() adds, 245.00 and 280.50. Tests
    // that add the single default line of 350.00 keep this total and are still expected to export.
    qint64 honorario(const Linha &muda = {}, const QString &nome = QStringLiteral("ANA SOUZA"))
    {
        Linha h{{"Cli_ID", kCli}, {"Hon_Lote", kLote}, {"Pac_Codigo", paciente(nome)}, {"Op_ID", m_op},
                {"Pac_Matricula", "VS0001234"}, {"Hon_NumGuia", "0000058101"}, {"Hon_NumGuiaSol", "0000058001"},
                {"Hon_ContratadoExecutadoCNPJ", "11222333000181"}, {"Hon_ContratadoExecutado", "Hospital Central"},
                {"Hon_ContratadoExecutadoCnes", "7654321"}, {"Hon_ContratadoExecutanteCNPJ", "11222333000181"},
                {"Hon_ContratadoExecutante", "Clínica São Lucas"}, {"Hon_ContratadoExecutanteCNES", "1234567"},
                {"Hon_DataInicioFat", QDate(2026, 3, 3)}, {"Hon_DataFinalFat", QDate(2026, 3, 4)},
                {"Hon_RecemNato", "N"}, {"Hon_TotalGuia", 525.5}, {"Hon_DataEmissao", QDate(2026, 3, 5)},
                {"Hon_LiberaLote", "L"}};
        for (auto it = muda.cbegin(); it != muda.cend(); ++it)
            h.insert(it.key(), it.value());
        return insere(QStringLiteral("vestrel35_clientes.guia_honorario"), h);
    }
    // One line of a fee guide, complete enough to pass. Cases empty one column at a time, so a
    // refusal can be traced to that column alone.
    void linha(qint64 hon, const Linha &muda = {})
    {
        Linha l{{"Hon_Codigo", hon}, {"Pro_Codigo", "31009336"}, {"Pro_Nome", "Colecistectomia com colangiografia"},
                {"Pro_TabelaTISS", "22"}, {"Pro_Qtde", 1}, {"Pro_ValorUnit", 350.0}, {"Pro_ValorTotal", 350.0},
                {"Pro_Porte", 5}, {"Pro_Data", QDate(2026, 3, 3)}, {"Hon_Seq", 1}, {"Med_Nome", "Dra. Marina Lopes"},
                {"Grau_ID", "00"}, {"Hon_CodOpCPF", "52998224725"}, {"Med_CRMTabTISS", "06"}, {"Med_CRMNum", "654321"},
                {"Med_CRMUF", "SP"}, {"Cbo_Codigo", "225125"}};
        for (auto it = muda.cbegin(); it != muda.cend(); ++it)
            l.insert(it.key(), it.value());
        insere(QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"), l);
    }

    // The fixture lots: two consultation guides (one with every optional value and markup in the
    // patient's name, one with the required ones only); a fee guide of two lines (one with times,
    // route, technique, factor 0.7 and a CPF; one by operator code without times or factor).
    void loteConsulta()
    {
        // Used where a clean log is expected, so nothing added here may raise a red or yellow
        // line. The first patient's name puts an accent, markup and symbols through both the log
        // and the file.
        lote(Origem::Consulta);
        consulta({{"Con_NumAtribOp", "OP-77"}, {"Pac_SUS", "898001160660003"}}, QStringLiteral("JOÃO & CIA <X> – ✓"));
        // Blanks around the procedure code and a value of 0.00 must both be accepted: this guide
        // is part of the lot whose log is checked to hold no problem at all.
        consulta({{"Con_NumGuia", "0000058002"}, {"Pro_Codigo", " 10101012 "}, {"Pro_Valor", 0.0}},
                 QStringLiteral("Maria Conceição"));
    }
    void loteHonorario()
    {
        lote(Origem::Honorario);
        const qint64 h = honorario({{"Hon_Senha", "SENHA1"}, {"Hon_NumGuiaATribuido", "OP-88"},
                                    {"Hon_ObservacaoGuia", "Observação"}});
        // The line total follows from the factor: 350.00 x 0.7 = 245.00. Both times are given
        // because a start without an end is refused.
        linha(h, {{"Pro_HrIni", QTime(8, 30)}, {"Pro_HrFim", QTime(9, 45)}, {"Pro_Via", 1}, {"Pro_Tec", 2},
                  {"Pro_Red", 0.7}, {"Pro_ValorTotal", 245.0}});
        // Here 2 x 140.25 = 280.50, with no factor and no times. "MED-22" is neither a CPF nor a
        // CNPJ, so this professional goes by code while the first line's goes by CPF.
        linha(h, {{"Pro_Porte", 1}, {"Pro_Codigo", "10101039"}, {"Pro_Nome", "Visita hospitalar"}, {"Hon_Seq", 2},
                  {"Pro_Qtde", 2}, {"Pro_ValorUnit", 140.25}, {"Pro_ValorTotal", 280.5}, {"Hon_CodOpCPF", "MED-22"},
                  {"Grau_ID", "01"}});
    }

    // An SP/SADT guide of the lot with every value (requested by the fixture's doctor, both
    // parties by the header's code); `muda` as in consulta().
    qint64 sadt(const Linha &muda = {}, const QString &nome = QStringLiteral("ANA SOUZA"), qint64 lot = kLote)
    {
        // An SP/SADT guide sits in the same table as a consultation, told apart by Con_Origem "E".
        // It is built by laying these values over those of consulta(), so the hour 14:30, the date
        // and the kind of consultation come from there. The procedure columns are emptied because
        // its procedures are rows of their own. The total of 133.00 does not match the default
        // line of 110.00, and a case below expects 133.00 in the file: totals come from the guide
        // and are not added up.
        Linha g{{"Con_Origem", "E"}, {"Con_NumGuia", "0000059001"}, {"Con_NumAtribOp", "OP-59"}, {"Con_Senha", "SENHA59"},
                {"Con_Validade_Senha", QDateTime(QDate(2026, 4, 2), QTime(0, 0))}, {"Con_ContratSolOpCNPJ", "VS-3031"},
                {"Con_ContratadoSol", "Clínica São Lucas"}, {"Med_IDSolicitante", m_med},
                {"Cbo_CodigoSolicitante", "225125"}, {"Con_CaraterAtend", "E"}, {"Con_ContratExecOpCNPJ", "VS-3031"},
                {"Con_ContratadoExec", "Clínica São Lucas"}, {"Con_Contratado_CnesExecutante", "1234567"},
                {"Con_TipoAtendimento", "05"}, {"Con_TotalProced", 133.0}, {"Con_TotalGeral", 133.0},
                {"Pro_TabelaTISS", QVariant()}, {"Pro_Codigo", QVariant()}, {"Pro_Nome", QVariant()},
                {"Pro_Valor", QVariant()}};
        // The caller's changes are merged here first and the result goes to consulta() as its own
        // changes. The order of precedence is therefore the caller, then the SP/SADT values, then
        // the consultation's.
        for (auto it = muda.cbegin(); it != muda.cend(); ++it)
            g.insert(it.key(), it.value());
        return consulta(g, nome, lot);
    }
    // An executed procedure of the guide con. It has no date, times or factor of its own by
    // default, so the file shows the appointment's date and hour and a factor of 1 until a test
    // sets them.
    void procedimento(qint64 con, const Linha &muda = {})
    {
        Linha l{{"Con_Codigo", con}, {"Pro_Codigo", "40901114"}, {"Pro_Nome", "Ultrassonografia de abdome total"},
                {"Pro_TabelaTISS", "22"}, {"Pro_Qtde", 1}, {"Pro_Aut", 1}, {"Pro_ValorUnit", 110.0},
                {"Pro_ValorTotal", 110.0}, {"Pro_Porte", 3}, {"Med_Nome", "Dra. Marina Lopes"}, {"Grau_ID", "00"},
                {"Con_CodOpCPF", "52998224725"}, {"Med_CRMTabTISS", "06"}, {"Med_CRMNum", "654321"},
                {"Med_CRMUF", "SP"}, {"Cbo_Codigo", "225125"}};
        for (auto it = muda.cbegin(); it != muda.cend(); ++it)
            l.insert(it.key(), it.value());
        insere(QStringLiteral("vestrel35_clientes.consulta_procedimentos"), l);
    }
    // An expense of the guide con: 2 x 21.20 = 42.40. It carries the clinic as well as the guide,
    // and a test changes Cli_ID alone to show that both have to match.
    void despesa(qint64 con, const Linha &muda = {})
    {
        Linha d{{"Cli_ID", kCli}, {"Con_Codigo", con}, {"Out_sequencialItem", 1}, {"Out_dm_outrasDespesas", "01"},
                {"Out_dataExecucao", QDate(2026, 3, 2)}, {"term_Codigo", "18"}, {"pro_codigo", "60000015"},
                {"Out_descricaoProcedimento", "Oxigênio medicinal"}, {"Out_quantidadeExecutada", 2.0},
                {"Out_unidadeMedida", "036"}, {"Out_reducaoAcrescimo", 1.0}, {"Out_valorUnitario", 21.2},
                {"Out_valorTotal", 42.4}};
        for (auto it = muda.cbegin(); it != muda.cend(); ++it)
            d.insert(it.key(), it.value());
        insere(QStringLiteral("vestrel35_clientes.consulta_outrasdespesas"), d);
    }
    // The SP/SADT fixture lot: a guide with markup in the patient's name, the requesting party by
    // a punctuated CNPJ (the header's differs), three lines (one at its own date, times and
    // factor 0.7 by a CPF; one by a code, its name over 60 characters with accents and markup; one
    // without professional), three expenses and partial totals; a plain guide of neither lines
    // nor expenses, its executing party by a punctuated CPF (a code here).
    void loteSADT()
    {
        lote(Origem::SADT);
        // The totals agree with the rows below. Procedures: 77.00 + 56.00 + 76.40 = 209.40. With
        // daily rates 180.00, fees 35.00, materials 0.00 and gases 42.40 that makes 466.80. A
        // total of 0.00 is a value and is written, unlike an empty one. The requester's CNPJ is
        // not the code VS-3031 of the header, which brings the yellow warning the golden test
        // looks for.
        const qint64 g = sadt({{"Con_NumGuiaPrincipal", "0000058000"}, {"Pac_SUS", "898001160660003"},
                               {"Con_ContratSolOpCNPJ", "11.222.333/0001-81"}, {"Con_IndicacaoClinica", "Dor & febre <3 dias>"},
                               {"Con_MotivoEncerramento", "41"}, {"Con_ObservacaoGuia", "Observação"},
                               {"Con_TotalProced", 209.4}, {"Con_TotalDiaria", 180.0}, {"Con_TotalTaxasAlu", 35.0},
                               {"Con_TotalOpmed", 0.0}, {"Con_TotalGases", 42.4}, {"Con_TotalGeral", 466.8}},
                              QStringLiteral("JOÃO & CIA <X> – ✓"));
        // 110.00 x 0.7 = 77.00. The dash and the ampersand in the name are there for the clean-up
        // of descriptions.
        procedimento(g, {{"Pro_Data", QDate(2026, 3, 3)}, {"Pro_HrIni", QTime(8, 30)}, {"Pro_HrFim", QTime(9, 10)},
                         {"Pro_Red", 0.7}, {"Pro_ValorTotal", 77.0}, {"Pro_Via", 1}, {"Pro_Tec", 1},
                         {"Pro_Nome", "Ultrassonografia – abdome & pelve"}});
        procedimento(g, {{"Pro_Porte", 1}, {"Pro_Codigo", "40304361"}, {"Pro_Qtde", 2}, {"Pro_ValorUnit", 28.0},
                         {"Pro_ValorTotal", 56.0}, {"Con_CodOpCPF", "MED-22"}, {"Grau_ID", "12"},
                         {"Med_Nome", "Dr. Ação Conceição"},
                         {"Pro_Nome", "Hemograma com contagem de plaquetas em consultório, ação rápida e revisão"}});
        // Without the professional's name the line goes into the file with no professional group,
        // so this row covers the form of a procedure that has none.
        procedimento(g, {{"Pro_Porte", 0}, {"Pro_Codigo", "40302040"}, {"Pro_Nome", "Glicose"}, {"Pro_ValorUnit", 76.4},
                         {"Pro_ValorTotal", 76.4}, {"Med_Nome", QVariant()}});
        despesa(g, {{"Out_horaInicial", "08:30"}, {"Out_horaFinal", "09:00"}});
        despesa(g, {{"Out_dm_outrasDespesas", "05"}, {"pro_codigo", "60000031"}, {"Out_descricaoProcedimento",
                                                                                   "Diária de observação"},
                    {"Out_quantidadeExecutada", 1.0}, {"Out_valorUnitario", 180.0}, {"Out_valorTotal", 180.0}});
        // The only expense of the lot with the ANVISA registration, the maker's reference and the
        // operating permit filled in; the two before it leave these columns out.
        despesa(g, {{"Out_dm_outrasDespesas", "07"}, {"pro_codigo", "60000058"}, {"Out_descricaoProcedimento",
                                                                                   "Taxa de sala & exames"},
                    {"Out_quantidadeExecutada", 1.0}, {"Out_valorUnitario", 35.0}, {"Out_valorTotal", 35.0},
                    {"Out_registroANVISA", "10234560001"}, {"Out_codigoRefFabricante", "REF-1"},
                    {"Out_autorizacaoFuncionamento", "AF-2"}});
        // The least a guide may carry: kind of consultation "0", no password, validity or operator
        // number, no procedure total. Con_TotalGeral keeps its 133.00 because a guide without a
        // grand total is refused. Having no lines or expenses, it also leaves the numbering seen
        // in the golden file to the first guide alone.
        sadt({{"Con_NumGuia", "0000059002"}, {"Con_TipoConsulta", "0"}, {"Con_CaraterAtend", "U"},
              {"Con_ContratExecOpCNPJ", "529.982.247-25"}, {"Con_Senha", QVariant()}, {"Con_Validade_Senha", QVariant()},
              {"Con_NumAtribOp", QVariant()}, {"Con_TotalProced", QVariant()}},
             QStringLiteral("Maria Conceição"));
    }

    // Exports on the fixture's own connection and without a progress callback. Tests that need a
    // second desk, a relay or a step in the middle build the request themselves and call the
    // exporter directly.
    Resultado exporta(Origem origem, const QString &versao = QStringLiteral("3.04.01"), qint64 lot = kLote,
                      qint64 cli = kCli, const QString &fantasia = QStringLiteral("SAUDE TESTE"))
    {
        Pedido p;
        p.cliId = cli;
        p.lote = lot;
        p.origem = origem;
        p.versao = versao;
        p.operadora = fantasia;
        return LoteAntigoExportacao::exporta(*conn, p);
    }

    // Gives an invalid value when the clinic has no row yet. The tests use the difference:
    // isValid() false means that no number was taken and no row was made, while toLongLong() alone
    // would give 0 both for that and for a row holding 0.
    QVariant seq(qint64 cli = kCli)
    {
        return TestDatabase::scalar(QStringLiteral("SELECT Lt_Seq FROM vestrel35_clientes.lotes_sequencia WHERE Cli_ID=?"),
                                    {cli});
    }
    // Asks through TestDatabase and not through conn, so it serves equally for exports that ran on
    // another connection, in another thread or in a child process.
    QString status(qint64 lot = kLote)
    {
        return TestDatabase::scalar(QStringLiteral("SELECT Lot_Status FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod=?"),
                                    {lot})
            .toString();
    }

    // SetUp() does not turn the clock back. A test that advances it inside a loop of cases goes on
    // from the later second, which does no harm while the day stays the same.
    FixedClock clock{kMomento};
    std::unique_ptr<DbConnection> conn;
    // Both are 0 until fixture() or the test itself sets them, and a new SetUp() leaves the old
    // keys in place though the rows behind them were reset. Set them again after each SetUp().
    qint64 m_op = 0, m_med = 0;

    // Tests about the identity of the clinic or the doctor do not call this: they assign m_op and
    // m_med themselves, with the odd value in the row.
    void fixture()
    {
        m_op = operadora();
        m_med = medico();
    }
};

} // namespace

TEST(LoteAntigoValores, VersionChoiceAndValueRules)
{
    using T = Escolha::Tipo;
    // Three outcomes: a 3.x version with its position in the list (3.03.01 is 0, 3.05.00 is 5),
    // the panel for an empty text, "NENHUMA" or a 4.x version, and an invalid text. Blanks and
    // case do not matter for "NENHUMA". Outside the first outcome the index is -1.
    const std::tuple<QString, T, int> escolhas[] = {
        {QString(), T::Painel, -1},           {QStringLiteral("NENHUMA"), T::Painel, -1},
        {QStringLiteral(" nEnHuMa "), T::Painel, -1}, {QStringLiteral("3.03.01"), T::Versao, 0},
        {QStringLiteral("3.05.00"), T::Versao, 5}, {QStringLiteral("4.01.00"), T::Painel, -1},
        {QStringLiteral("4.00.01"), T::Painel, -1}, {QStringLiteral("3.5"), T::Invalida, -1},
    };
    for (const auto &[texto, tipo, indice] : escolhas) {
        SCOPED_TRACE(texto.toStdString());
        const Escolha e = escolhaVersao(texto);
        EXPECT_EQ(e.tipo, tipo);
        EXPECT_EQ(e.indice, indice);
    }
    // The message repeats the version as it is registered, so the user can see what has to be
    // corrected.
    EXPECT_EQ(escolhaVersao(QStringLiteral("3.5")).mensagem, QStringLiteral("Versão do TISS do convênio inválida: 3.5."));

    // Takes a time or a text and gives hours, minutes and seconds. The blank mask "  :  ", an
    // empty text, a null and an impossible hour such as "25:99" all give an empty text and no
    // error, so the writers see them alike, as an hour not given.
    const std::tuple<QVariant, QString> horas[] = {
        {QTime(8, 30), QStringLiteral("08:30:00")},   {QStringLiteral("14:30"), QStringLiteral("14:30:00")},
        {QStringLiteral("  :  "), QString()},         {QStringLiteral(""), QString()},
        {QVariant(), QString()},                      {QStringLiteral("25:99"), QString()},
    };
    for (const auto &[v, esperado] : horas)
        EXPECT_EQ(Valor::hora(v), esperado) << v.toString().toStdString();
    // a text read by hand gives what QTime::fromString gives: every two-digit pair, and the
    // forms around the hand-read one (blanks, seconds, one digit, other digits, a late colon)
    const auto comoQTime = [](const QString &texto) {
        // The reference the hand-read path is held to: blanks off first, then five characters.
        // "07:05:33" is cut to "07:05" and gives "07:05:00", so seconds are dropped, while
        // "123:45" is cut to "123:4", no valid time, and gives an empty text. The order matters:
        // cutting "\t09:15 " first would lose its last digit.
        const QTime t = QTime::fromString(myProcs::Alltrim(texto).left(5), QStringLiteral("HH:mm"));
        return t.isValid() ? t.toString(QStringLiteral("HH:mm")) + QStringLiteral(":00") : QString();
    };
    QStringList horasTexto{QStringLiteral(" 07:05"),
                           QStringLiteral("\t09:15 "),
                           QStringLiteral("07:05:33"),
                           QStringLiteral("7:05"),
                           QStringLiteral("07:5"),
                           QStringLiteral("07:5 "),
                           QStringLiteral("12:34x"),
                           QStringLiteral("123:45"),
                           QStringLiteral("12-34"),
                           QStringLiteral("\u0661\u0662:30"),
                           QStringLiteral("\uff10\uff17:05"),
                           QStringLiteral("-1:30")};
    // All 10,000 pairs from 00:00 to 99:99. The 1,440 real times must come out with ":00" added
    // and the others must come out empty, so a range check that is off by one at 24 or 60 cannot
    // slip through.
    for (int h = 0; h < 100; ++h)
        for (int m = 0; m < 100; ++m)
            horasTexto << QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    for (const QString &texto : horasTexto)
        EXPECT_EQ(Valor::hora(texto), comoQTime(texto)) << texto.toStdString();
    // A factor is written with no more decimals than it has, and an empty one counts as 1. This is
    // unlike quantities, with four decimals, and money, with two.
    const std::tuple<QVariant, QString> fatores[] = {
        {QVariant(), QStringLiteral("1")}, {0.7, QStringLiteral("0.7")}, {1.5, QStringLiteral("1.5")},
        {1.0, QStringLiteral("1")},        {0.75, QStringLiteral("0.75")}, {QStringLiteral(""), QStringLiteral("1")},
    };
    for (const auto &[v, esperado] : fatores)
        EXPECT_EQ(Valor::fator(v), esperado) << v.toString().toStdString();
    EXPECT_EQ(Valor::quantidade(2), QStringLiteral("2.0000"));
    EXPECT_EQ(Valor::dinheiro(1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(Valor::plano(QStringLiteral("  Conceição  ")), QStringLiteral("Conceicao"));
    // plain text takes a quick way through the same rules as any other: accents, markup,
    // doubled blanks, symbols and letters alike
    const QStringList textos{QStringLiteral("  Ultrassonografia de abdome  "),
                             QStringLiteral("Raio-X (tórax) 2/3"),
                             QStringLiteral("a <b> & \"c\""),
                             QStringLiteral("dois  espaços    quatro"),
                             QStringLiteral("R$ 10; 50% *"),
                             QStringLiteral("Øpera × ação"),
                             QStringLiteral("\t!@#~"),
                             QString()};
    for (const QString &t : textos) {
        SCOPED_TRACE(t.toStdString());
        // plano() and limpo() differ in the step that takes out invalid characters. Both are
        // compared with the slow chain of myProcs calls, accents first and the trimming last, so
        // blanks left at the ends by a removed character go too. A change to one of those
        // functions must be matched in the quick way.
        EXPECT_EQ(Valor::plano(t), myProcs::Alltrim(myProcs::RemoveAcentos(t)));
        EXPECT_EQ(Valor::limpo(t), myProcs::Alltrim(myProcs::RemoveCaracteresInvalidos(myProcs::RemoveAcentos(t))));
    }
    EXPECT_EQ(Valor::data(QDate(2026, 3, 2)), QStringLiteral("2026-03-02"));
}

// Golden files, consultation and fee x the six versions, from one fixture lot with a set
// sequence: byte-equal to tests/billing/golden/ (VESTREL_ATUALIZA_GOLDEN=1 rewrites them), valid
// against the official schema of the version, the hash recomputed from the parsed file equal to
// the trailer and the name; sequencialItem only from 3.04.00.
TEST_F(LoteAntigoExportacaoTest, GoldenFilesOfEveryVersionValidateWithTheirHash)
{
    const QString pasta = QStringLiteral(VESTREL_SOURCE_DIR "/tests/billing/golden/");
    // Unset, or any value but 1, compares. A run that rewrites still makes the schema, hash and
    // numbering checks, but it accepts whatever bytes came out, so the change in the golden files
    // has to be read before it is kept.
    const bool atualiza = qEnvironmentVariableIntValue("VESTREL_ATUALIZA_GOLDEN") == 1;
    // Three kinds by the six versions, the SP/SADT lots included: 18 files.
    for (const Origem origem : {Origem::Consulta, Origem::Honorario, Origem::SADT}) {
        for (const QString &versao : kVersoes) {
            SCOPED_TRACE(QString(LoteAntigo::tipoLote(origem) + QLatin1Char(' ') + versao).toStdString());
            // Each pass needs the base as new. The row of the sequence is inserted below, and a
            // row left by the pass before would clash with it or lead to another number than 42.
            SetUp();
            fixture();
            if (origem == Origem::Consulta)
                loteConsulta();
            else if (origem == Origem::Honorario)
                loteHonorario();
            else
                loteSADT();
            // A last number of 41 makes this export number 42. Fixing it keeps the number in the
            // file the same on each run, and shows that the export counts on from the row instead
            // of starting at 1.
            TestDatabase::exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia VALUES (?, 41)"), {kCli});
            const Resultado r = exporta(origem, versao);
            ASSERT_TRUE(r.gravado()) << log(r).toStdString();
            EXPECT_EQ(r.numero, 42);
            const QString nome = QFileInfo(r.arquivo).fileName();
            // The name starts with the number in 20 digits: 18 zeros and "42". The text is in two
            // pieces so that the zeros can be counted.
            EXPECT_TRUE(nome.startsWith(QStringLiteral("000000000000000000") + QStringLiteral("42_"))) << nome.toStdString();
            EXPECT_EQ(TissArquivo::errosValidacao(r.arquivo, versao), QString());
            // The hash is worked out again from the finished file, then compared with the one the
            // file holds and with the one in its name. This catches a byte changed after the hash
            // was taken.
            const QString hash = TissArquivo::hashRecalculado(r.arquivo);
            EXPECT_EQ(TissArquivo::hashGravado(r.arquivo), hash);
            EXPECT_EQ(nome, QStringLiteral("00000000000000000042_") + hash + QStringLiteral(".xml"));
            const QByteArray bytes = conteudo(r.arquivo);
            // The versions can be compared as text because they all have the same shape, a digit
            // and two pairs: "3.03.03" sorts before "3.04.00". Consultation files have no numbered
            // lines in any version.
            const bool numerados = origem != Origem::Consulta && versao >= QLatin1String("3.04.00");
            EXPECT_EQ(bytes.contains("<ans:sequencialItem>"), numerados);
            if (origem == Origem::SADT) {
                // every line and every expense numbered from 1 in the guide, or none of them
                const QString texto = QString::fromLatin1(bytes);
                // Each pattern ties the number to the element that opens just before it, so lines
                // and expenses are counted apart. A search for sequencialItem alone would run both
                // series together as 1, 2, 3, 1, 2, 3.
                static const QRegularExpression linhas(QStringLiteral("<ans:procedimentoExecutado>\\s*<ans:sequencialItem>(\\d+)<")),
                    despesas(QStringLiteral("<ans:despesa>\\s*<ans:sequencialItem>(\\d+)<"));
                QStringList numLinhas, numDespesas;
                for (auto it = linhas.globalMatch(texto); it.hasNext();)
                    numLinhas << it.next().captured(1);
                for (auto it = despesas.globalMatch(texto); it.hasNext();)
                    numDespesas << it.next().captured(1);
                const QStringList tres{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
                EXPECT_EQ(numLinhas, numerados ? tres : QStringList());
                EXPECT_EQ(numDespesas, numerados ? tres : QStringList());
                // The warning comes from parties that differ from the header's VS-3031: the
                // requester's CNPJ in the first guide, the executor's in the second. It does not
                // hold the file back, which was written and validated above.
                EXPECT_TRUE(temLinha(r, Cor::Amarelo, QStringLiteral("Identificação do contratado difere do cabeçalho da "
                                                                     "guia (Caso convênio seja Unimed o resultado é normal).")))
                    << log(r).toStdString();
            }
            EXPECT_EQ(bytes.contains("tissV3_01_00"), false);
            const QString golden =
                pasta + QStringLiteral("lote-antigo-") + LoteAntigo::tipoLote(origem) + QLatin1Char('-') + versao + QStringLiteral(".xml");
            if (atualiza) {
                QFile f(golden);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            } else {
                // Compares byte by byte, so indentation and line ends count too. This works
                // because the clock, the number and the rows are fixed, and it means that a change
                // to one of the lot builders changes the golden files of its kind in all six
                // versions.
                EXPECT_EQ(bytes, conteudo(golden)) << golden.toStdString();
            }
        }
    }
}

// The log of a clean consultation lot, line by line and colour by colour, and the lot "P".
TEST_F(LoteAntigoExportacaoTest, ACleanLotLogsItsLinesAndTurnsP)
{
    fixture();
    loteConsulta();
    const Resultado r = exporta(Origem::Consulta);
    ASSERT_TRUE(r.gravado()) << log(r).toStdString();
    // The list is compared whole and in order, so an extra line fails the test just as a reworded
    // one does. The version shown is a label for a group of versions: this 3.04.01 export logs
    // 3.02.0X, and the 3.03.03 one in the fee test logs 3.00.XX. The patient's name loses its
    // accents in the log but keeps the markup.
    const QList<LinhaLog> esperado{
        {Cor::Verde, QStringLiteral("Envio de Lote numero: 58001na versão: 3.02.0X do prestador de: CODOP: VS-3031 para "
                                    "operadora de registro: 418877")},
        {Cor::Preto, QStringLiteral("___________________________")},
        {Cor::Verde, QStringLiteral("Guia do beneficiário: JOAO & CIA <X> – ✓ esta sendo verificada.")},
        {Cor::Preto, QStringLiteral("___________________________")},
        {Cor::Verde, QStringLiteral("Guia do beneficiário: Maria Conceicao esta sendo verificada.")},
    };
    EXPECT_EQ(r.linhas, esperado) << log(r).toStdString();
    // Names the folder with a closing slash and not the file, whose name the caller finds in
    // r.arquivo.
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo criado no diretório: ") + Folders::xmlDir() + QLatin1Char('/'));
    EXPECT_EQ(r.titulo, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_EQ(status(), QStringLiteral("P"));
    // There was no row for the clinic before this export, so the first number is 1 and the row is
    // made along with it.
    EXPECT_EQ(seq().toLongLong(), 1);
    // the dated operator folder is made and stays empty; the file is in VestrelXML itself
    EXPECT_TRUE(QFileInfo(Folders::xmlDir() + QStringLiteral("/2026-03-20/SAUDE TESTE")).isDir());
    // A single file, whose full path is the one the result reports. This shows both that no second
    // copy went into the dated folder and that the list and the result write the path in the same
    // way.
    EXPECT_EQ(PastaLotes::arquivos(), QStringList{r.arquivo});
    EXPECT_EQ(QFileInfo(r.arquivo).absolutePath(), QDir(Folders::xmlDir()).absolutePath());
    EXPECT_TRUE(QFileInfo(r.arquivo).fileName().startsWith(QStringLiteral("0000000000000000000") + QStringLiteral("1_")));
}

// Identity of the header and of each guide's contracted party, with the yellow warning that
// keeps the file.
TEST_F(LoteAntigoExportacaoTest, ConsultationIdentityByCodeCnpjOrCpf)
{
    // One identity as registered in three places, the fragment expected in the header, the one
    // expected in the guide, and whether the two differ enough to warn.
    struct Caso
    {
        const char *oque;
        QString codOp, cliCnpjCpf, medCpf;
        QByteArray cabecalho, guia;
        bool aviso;
    };
    // A code at the operator comes first and serves both header and guide. Without one, the
    // clinic's 14 digits go out as a CNPJ in both. With 11 digits the header takes the clinic's
    // CPF but the guide takes the doctor's, without its punctuation: "529.982.247-25" becomes
    // 52998224725. That is not 12345678909, hence the warning; when the two are equal there is
    // none.
    const Caso casos[] = {
        {"code at the operator", QStringLiteral("VS-3031"), QStringLiteral("11222333000181"), QStringLiteral("52998224725"),
         "<ans:codigoPrestadorNaOperadora>VS-3031<", "<ans:codigoPrestadorNaOperadora>VS-3031<", false},
        {"clinic by CNPJ", QString(), QStringLiteral("11222333000181"), QStringLiteral("52998224725"),
         "<ans:CNPJ>11222333000181<", "<ans:cnpjContratado>11222333000181<", false},
        {"clinic by CPF, the doctor's CPF differs", QString(), QStringLiteral("123.456.789-09"),
         QStringLiteral("529.982.247-25"), "<ans:CPF>12345678909<", "<ans:cpfContratado>52998224725<", true},
        {"clinic by CPF, the doctor's the same", QString(), QStringLiteral("12345678909"), QStringLiteral("12345678909"),
         "<ans:CPF>12345678909<", "<ans:cpfContratado>12345678909<", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        SetUp();
        // Made by hand instead of by fixture(), because the operator's code and the doctor's CPF
        // are what the cases vary.
        m_op = operadora(c.codOp);
        m_med = medico({{"Med_CPF", c.medCpf}});
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_CNPJ_CPF=? WHERE Cli_ID=1"),
                           {c.cliCnpjCpf});
        lote(Origem::Consulta);
        consulta();
        const Resultado r = exporta(Origem::Consulta);
        ASSERT_TRUE(r.gravado()) << log(r).toStdString();
        const QByteArray bytes = conteudo(r.arquivo);
        EXPECT_TRUE(bytes.contains(c.cabecalho)) << bytes.constData();
        EXPECT_TRUE(bytes.contains(c.guia)) << bytes.constData();
        EXPECT_EQ(temLinha(r, Cor::Amarelo,
                           QStringLiteral("Identificação do contratado difere do cabeçalho da guia (Caso convênio seja "
                                          "Unimed o resultado é normal).")),
                  c.aviso)
            << log(r).toStdString();
    }
}

// Every blocking problem of a consultation guide: its red line under the guide, the refusal
// box, no file, the sequence and the lot as they were.
TEST_F(LoteAntigoExportacaoTest, ConsultationProblemsRefuseTheFileAndTakeNothing)
{
    // The guide's and the doctor's changes go to the builders. An empty cliCnpjCpf leaves the
    // clinic's registered number as it is, and an empty codOp takes away the code that would
    // otherwise identify the clinic without it.
    struct Caso
    {
        const char *oque;
        Linha guia;
        Linha med;
        QString cliCnpjCpf;
        QString codOp;
        QString linha;
    };
    const QString semCod;
    // Each case spoils one thing, except the last two. To leave a guide without a contracted
    // party, the code, the clinic's number and the doctor's CPF all have to be unusable ("",
    // "999", "123"), since any one of them could stand in. In the last case the doctor's CPF is
    // good and the header still fails, because it looks to the clinic alone.
    const Caso casos[] = {
        {"no card", {{"Pac_Matricula", QVariant()}}, {}, {}, "VS-3031", QStringLiteral("Numero da carteira não informado.")},
        {"no council", {}, {{"Med_CRMTabTISS", ""}}, {}, "VS-3031",
         QStringLiteral("Sigla do Conselho do profissional solicitante não informado.")},
        {"no council number", {}, {{"Med_CRMNum", ""}}, {}, "VS-3031",
         QStringLiteral("Numero do Conselho do profissional solicitante não informado.")},
        {"no state", {}, {{"Med_CRMUF", ""}}, {}, "VS-3031",
         QStringLiteral("UF do Conselho do profissional solicitante não informado.")},
        {"blank table", {{"Pro_TabelaTISS", "  "}}, {}, {}, "VS-3031",
         QStringLiteral("A tabela para o procedimento: Consulta em consultório não foi informado")},
        {"no code", {{"Pro_Codigo", QVariant()}}, {}, {}, "VS-3031",
         QStringLiteral("O código do procedimento: Consulta em consultório não foi informado")},
        {"no kind of consultation", {{"Con_TipoConsulta", QVariant()}}, {}, {}, "VS-3031",
         QStringLiteral("tipoConsulta não informado na guia 0000058001.")},
        {"no accident indication", {{"Con_IndicaAcidente", QVariant()}}, {}, {}, "VS-3031",
         QStringLiteral("indicacaoAcidente não informado na guia 0000058001.")},
        {"no newborn mark", {{"Con_AtendRN", QVariant()}}, {}, {}, "VS-3031",
         QStringLiteral("atendimentoRN não informado na guia 0000058001.")},
        {"no CBO", {{"Cbo_Codigo", QVariant()}}, {}, {}, "VS-3031",
         QStringLiteral("CBOS não informado na guia 0000058001.")},
        {"no contracted identity", {}, {{"Med_CPF", "123"}}, QStringLiteral("999"), QString(),
         QStringLiteral("Erro ao gerar contratado executante, Codigo na Operadora ou CNPJ ou CPF incorretos no cadastro).")},
        {"no header identity", {}, {}, QStringLiteral("999"), QString(),
         QStringLiteral("O Lote não pode ser gerado pois o código da clinica na  operadora, ou CPF ou CNPJ estão inválidos")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        SetUp();
        m_op = operadora(c.codOp);
        m_med = medico(c.med);
        if (!c.cliCnpjCpf.isEmpty())
            TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_CNPJ_CPF=? WHERE Cli_ID=1"),
                               {c.cliCnpjCpf});
        lote(Origem::Consulta);
        consulta(c.guia);
        // A row at 7 lets the check below tell "no number taken" from "taken and given back as
        // something else": it must read 7 again.
        TestDatabase::exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia VALUES (?, 7)"), {kCli});
        const Resultado r = exporta(Origem::Consulta);
        EXPECT_EQ(r.tipo, Resultado::Tipo::Recusado);
        // Looks for the line anywhere in the log, since one fault may bring more than one red
        // line: an unusable clinic number, for example, affects the header as well as the guide.
        EXPECT_TRUE(temLinha(r, Cor::Vermelho, c.linha)) << log(r).toStdString();
        // Text and caption go by the kind of lot. Consultations and SP/SADT guides share this pair
        // and fee guides have another, checked in their own test, and both are compared letter by
        // letter.
        EXPECT_EQ(r.mensagem, QStringLiteral("Verifique os erros encontrados."));
        EXPECT_EQ(r.titulo, QStringLiteral("DORMIAN"));
        EXPECT_EQ(PastaLotes::arquivos(), QStringList());
        EXPECT_EQ(seq().toLongLong(), 7);
        EXPECT_EQ(status(), QStringLiteral("A"));
    }
}

// The fee writer: its problems refused with the fee box; the optional elements, the code cut to
// 10, the factor, the professional by CPF or code.
TEST_F(LoteAntigoExportacaoTest, FeeProblemsRefuseAndItsValuesAreWrittenByTheRules)
{
    // The changes to the guide and to its line are kept apart, and semLinhas leaves the line out
    // altogether, which no change of columns could express.
    struct Caso
    {
        const char *oque;
        Linha guia;
        Linha linha;
        bool semLinhas;
        QString texto;
    };
    // Texts that end in "na guia 0000058101." name the element and the guide; the others are
    // sentences of their own. The case without an item number holds for 3.04.01, the version
    // exporta() uses by default, and the run after the loop shows the same gap accepted in
    // 3.03.03.
    const Caso casos[] = {
        {"no guide number", {{"Hon_NumGuia", "  "}}, {}, false, QStringLiteral("Não possui número na guia.")},
        {"no card", {{"Pac_Matricula", ""}}, {}, false, QStringLiteral("Numero da carteira não informado.")},
        {"no lines", {}, {}, true, QStringLiteral("A guia não possui procedimentos.")},
        {"start without end", {}, {{"Pro_HrIni", QTime(8, 0)}}, false,
         QStringLiteral("Verifique o intervalo hora inicio e hora fim do procedimento.")},
        {"blank table", {}, {{"Pro_TabelaTISS", "  "}}, false,
         QStringLiteral("A tabela para o procedimento: Colecistectomia com colangiografia não foi informado")},
        {"no name", {}, {{"Pro_Nome", " "}}, false, QStringLiteral("O Nome do procedimento não foi informado")},
        {"negative quantity", {}, {{"Pro_Qtde", -1}}, false,
         QStringLiteral("A quantidade xecutada de um procedimento esta incorreta.")},
        {"no council", {}, {{"Med_CRMTabTISS", QVariant()}}, false,
         QStringLiteral("O conselho do profissional: Colecistectomia com colangiografia não esta cadastrado")},
        {"no professional", {}, {{"Hon_CodOpCPF", QVariant()}}, false,
         QStringLiteral("profissionais não informado na guia 0000058101.")},
        {"no degree", {}, {{"Grau_ID", QVariant()}}, false, QStringLiteral("grauParticipacao não informado na guia 0000058101.")},
        {"no item number in 3.04.01", {}, {{"Hon_Seq", QVariant()}}, false,
         QStringLiteral("sequencialItem não informado na guia 0000058101.")},
        {"no line date", {}, {{"Pro_Data", QVariant()}}, false, QStringLiteral("dataExecucao não informado na guia 0000058101.")},
        {"no requesting guide", {{"Hon_NumGuiaSol", ""}}, {}, false,
         QStringLiteral("guiaSolicInternacao não informado na guia 0000058101.")},
        {"no header identity", {{"Hon_ContratadoExecutanteCNPJ", ""}}, {}, false,
         QStringLiteral("O Lote não pode ser gerado pois o código da clinica na  operadora, ou CPF ou CNPJ estão inválidos")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        SetUp();
        fixture();
        lote(Origem::Honorario);
        const qint64 h = honorario(c.guia);
        if (!c.semLinhas)
            linha(h, c.linha);
        const Resultado r = exporta(Origem::Honorario);
        EXPECT_EQ(r.tipo, Resultado::Tipo::Recusado);
        EXPECT_TRUE(temLinha(r, Cor::Vermelho, c.texto)) << log(r).toStdString();
        EXPECT_EQ(r.mensagem, QStringLiteral("Verifique os problemas encontrados."));
        EXPECT_EQ(r.titulo, QStringLiteral("DORIMAN"));
        EXPECT_EQ(PastaLotes::arquivos(), QStringList());
        // Unlike the consultation cases, no row was inserted beforehand, so this shows that a
        // refused export does not even create the clinic's row.
        EXPECT_FALSE(seq().isValid());
        EXPECT_EQ(status(), QStringLiteral("A"));
    }

    // a quantity of 0 passes; no item number needed before 3.04.00; the code trimmed
    SetUp();
    fixture();
    lote(Origem::Honorario);
    const qint64 h = honorario({}, QStringLiteral("José"));
    // Three values at the edge of what is accepted: a quantity of 0 where -1 is refused above, a
    // line without its item number, and a code with blanks around it.
    linha(h, {{"Pro_Qtde", 0}, {"Hon_Seq", QVariant()}, {"Pro_Codigo", " 31009336 "}});
    // 3.03.03 is the last version before item numbers came in with 3.04.00. Under 3.04.01 this
    // same lot would be refused for the empty Hon_Seq.
    const Resultado r = exporta(Origem::Honorario, QStringLiteral("3.03.03"));
    ASSERT_TRUE(r.gravado()) << log(r).toStdString();
    const QByteArray b = conteudo(r.arquivo);
    // A procedure's quantity is written as a whole number, while an expense's has four decimals,
    // such as 2.0000.
    EXPECT_TRUE(b.contains("<ans:quantidadeExecutada>0<")) << b.constData();
    EXPECT_TRUE(b.contains("<ans:codigoProcedimento>31009336<"));
    EXPECT_TRUE(b.contains("<ans:reducaoAcrescimo>1<"));
    EXPECT_TRUE(b.contains("<ans:cpfContratado>52998224725<"));
    // The fee lot's header identifies the clinic by the CNPJ on the guide even though the operator
    // has the code VS-3031, so the log line says CNPJ where the consultation's says CODOP.
    EXPECT_TRUE(temLinha(r, Cor::Verde, QStringLiteral("Envio de Lote numero: 58001na versão: 3.00.XX do prestador de: "
                                                       "CNPJ: 11222333000181 para operadora de registro: 418877")))
        << log(r).toStdString();
}

// A lot without guides or over 100 guides is refused with its own red line.
TEST_F(LoteAntigoExportacaoTest, EmptyAndOversizedLotsAreRefused)
{
    fixture();
    lote(Origem::Consulta);
    Resultado r = exporta(Origem::Consulta);
    EXPECT_EQ(r.tipo, Resultado::Tipo::Recusado);
    EXPECT_TRUE(temLinha(r, Cor::Vermelho, QStringLiteral("O lote não possui guias."))) << log(r).toStdString();
    // 101 is the first number over the limit. They are added to the lot refused just before, which
    // shows that a refusal leaves the lot open to be filled and exported again.
    for (int i = 0; i < 101; ++i)
        consulta({{"Con_NumGuia", QStringLiteral("G%1").arg(i)}});
    r = exporta(Origem::Consulta);
    EXPECT_EQ(r.tipo, Resultado::Tipo::Recusado);
    EXPECT_TRUE(temLinha(r, Cor::Vermelho, QStringLiteral("O lote possui mais de 100 guias."))) << log(r).toStdString();
    EXPECT_EQ(PastaLotes::arquivos(), QStringList());
    // Neither refusal made a row for the clinic, so the first export that succeeds will still be
    // number 1.
    EXPECT_FALSE(seq().isValid());
}

// The first run makes the clinic's row with 1; the fifth run on the lot writes the fifth file;
// a second clinic counts on its own; another clinic's lot is not found.
TEST_F(LoteAntigoExportacaoTest, TheSequenceCountsPerClinicAndEveryRunWritesAFile)
{
    fixture();
    loteConsulta();
    for (int i = 1; i <= 5; ++i) {
        // From the second run on the lot is already "P", which does not stop it from being
        // exported again. Each run adds a file with the next number and leaves the earlier files
        // in place.
        clock.advance(1);
        const Resultado r = exporta(Origem::Consulta);
        ASSERT_TRUE(r.gravado()) << log(r).toStdString();
        EXPECT_EQ(r.numero, i);
    }
    EXPECT_EQ(PastaLotes::arquivos().size(), 5);
    EXPECT_EQ(status(), QStringLiteral("P"));

    const qint64 op2 = operadora(QStringLiteral("C2"), kOutraClinica);
    lote(Origem::Consulta, kLote + 1, op2, kOutraClinica);
    // Clinic and operator are given here because the defaults belong to the first clinic. The
    // doctor is the first clinic's, and the export is still expected to go through.
    consulta({}, QStringLiteral("ANA"), kLote + 1, m_med, kOutraClinica, op2);
    const Resultado outra = exporta(Origem::Consulta, QStringLiteral("3.04.01"), kLote + 1, kOutraClinica);
    ASSERT_TRUE(outra.gravado()) << log(outra).toStdString();
    EXPECT_EQ(outra.numero, 1);
    EXPECT_EQ(seq(kCli).toLongLong(), 5);
    EXPECT_EQ(seq(kOutraClinica).toLongLong(), 1);

    // The lot exists but belongs to the other clinic. The refusal comes before a number is taken:
    // the first clinic stays at 5.
    const Resultado alheio = exporta(Origem::Consulta, QStringLiteral("3.04.01"), kLote + 1, kCli);
    EXPECT_EQ(alheio.tipo, Resultado::Tipo::Recusado);
    EXPECT_EQ(seq(kCli).toLongLong(), 5);
}

// The lot's status refused by the server and a folder that cannot be made: their message, no
// file and no temporary file, the sequence and the lot as they were.
TEST_F(LoteAntigoExportacaoTest, StatusAndFolderFailuresLeaveNoFileAndNoNumber)
{
    fixture();
    loteConsulta();
    // Starts at 3, so that after all the failed runs below a single check can show that none of
    // them used a number.
    TestDatabase::exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia VALUES (?, 3)"), {kCli});
    // The server itself raises an error on any change to a lot's header, which makes the export
    // fail at the step that marks the lot. Creating and dropping the trigger goes through the root
    // connection and not through the one under test.
    TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_lote_status BEFORE UPDATE ON "
                                            "vestrel35_clientes.lotes_cabecalho FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                            "SET MESSAGE_TEXT = 'recusado pelo teste'"));
    // This failure comes back as a result with its own type, not as an exception, so r can be
    // checked directly.
    Resultado r = exporta(Origem::Consulta);
    EXPECT_EQ(r.tipo, Resultado::Tipo::Status);
    EXPECT_EQ(r.mensagem, QStringLiteral("Falha ao alterar lote."));
    EXPECT_EQ(r.titulo, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_TRUE(r.erro);
    // Has to go before the next runs, which are meant to fail for their folder and not for the
    // status.
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER vestrel35_clientes.tst_lote_status"));

    // The operator's name is used as the name of one folder, and a slash cannot be part of one.
    // Here the message gives no reason, while the link below brings one.
    r = exporta(Origem::Consulta, QStringLiteral("3.04.01"), kLote, kCli, QStringLiteral("SAUDE/TESTE"));
    EXPECT_EQ(r.tipo, Resultado::Tipo::Pasta);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possível criar o diretório."));
    EXPECT_EQ(r.titulo, QStringLiteral("DORMIAN"));
    EXPECT_TRUE(r.erro);
    // a folder refused: the box says why
    {
        QTemporaryDir fora;
        // The real folder must be out of the way before a link can be made under the same name.
        QDir(Folders::xmlDir()).removeRecursively();
        ASSERT_EQ(::symlink(QFile::encodeName(fora.path()).constData(), QFile::encodeName(Folders::xmlDir()).constData()),
                  0);
        r = exporta(Origem::Consulta);
        // Removes the link itself and not the folder it points to, so the checks on that folder
        // still mean something and later exports do not find the link.
        QFile::remove(Folders::xmlDir());
        EXPECT_EQ(r.tipo, Resultado::Tipo::Pasta);
        EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possível criar o diretório: %1 é um link simbólico, e o programa "
                                             "não grava através de links.")
                                  .arg(Folders::xmlDir()));
        EXPECT_EQ(r.titulo, QStringLiteral("DORMIAN"));
        EXPECT_TRUE(r.erro);
        // A refusal is not enough: nothing, not even an empty dated folder, may have been made at
        // the other end of the link.
        EXPECT_TRUE(QDir(fora.path()).isEmpty());
    }

    QStringList soArquivos;
    for (const QString &a : PastaLotes::arquivos())
        soArquivos << a;
    EXPECT_EQ(soArquivos, QStringList());
    // Three failed runs, at the status, at the folder's name and at the link, and the sequence
    // still reads 3.
    EXPECT_EQ(seq().toLongLong(), 3);
    EXPECT_EQ(status(), QStringLiteral("A"));
}

// The folders the export makes (the lots' folder, the day's, the operator's) are flushed in the
// folders above them as soon as they are made, and the file's own (the lots' folder) once the
// file is there, and the folder of the export's record (made before the file) before the file; a
// later export flushes the file's folder alone. A refused flush of one fails the export with nothing committed.
TEST_F(LoteAntigoExportacaoTest, FoldersMadeForTheFileAreFlushedInTheirParents)
{
    // The paths are compared as text with those the recorder lists, so they are brought to the
    // same form first, without a closing slash or doubled separators.
    const QString xml = QDir::cleanPath(Folders::xmlDir());
    const QString registros = QDir::cleanPath(LoteRegistro::pastaDuvidas());
    const QString base = QFileInfo(xml).absolutePath();
    const QString dia = xml + QStringLiteral("/2026-03-20");
    const QString pastaOp = dia + QStringLiteral("/SAUDE TESTE");
    fixture();
    loteConsulta();
    {
        PastaLotes::PastasSincronizadas pastas;
        const Resultado r = exporta(Origem::Consulta);
        ASSERT_TRUE(r.gravado()) << log(r).toStdString();
        // Read from the left: the day's folder, because the operator's was made in it; the lots'
        // folder, because the day's was made in it; the folder above, because the lots' was made
        // there; then the record's folder, and last the lots' folder again for the file itself. A
        // new folder survives a power cut only once the folder that holds it is flushed.
        EXPECT_EQ(pastas.lista(), QStringList({dia, xml, base, registros, xml}));
        pastas.limpa();
        const Resultado r2 = exporta(Origem::Consulta);
        ASSERT_TRUE(r2.gravado()) << log(r2).toStdString();
        // The folders are there by now, so the three flushes for new folders fall away and only
        // the record's and the file's remain, in that order.
        EXPECT_EQ(pastas.lista(), QStringList({registros, xml}));
    }

    // Each pair is the folder whose flush is refused and the folder whose creation is thereby left
    // in doubt. The message names the second: when the day's folder refuses, it is the operator's
    // that cannot be confirmed.
    const std::pair<QString, QString> recusas[] = {{dia, pastaOp}, {base, xml}};
    for (const auto &[recusada, feita] : recusas) {
        SCOPED_TRACE(recusada.toStdString());
        SetUp();
        fixture();
        loteConsulta();
        // The function answers true for the one folder whose flush is to fail, and flushes of the
        // others go ahead. The object must live until the export has returned.
        const PastaLotes::PastasSincronizadas pastas([&](const QString &p) { return p == recusada; });
        const Resultado r = exporta(Origem::Consulta);
        EXPECT_EQ(r.tipo, Resultado::Tipo::Falha);
        EXPECT_EQ(r.mensagem,
                  QStringLiteral("Não foi possível confirmar no disco a criação da pasta %1: erro de leitura ou "
                                 "gravação no disco.")
                      .arg(feita));
        EXPECT_TRUE(r.erro);
        EXPECT_TRUE(PastaLotes::arquivos().isEmpty()) << PastaLotes::arquivos().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(status(), QStringLiteral("A"));
        EXPECT_FALSE(seq().isValid());
    }
}

// "VestrelXML" swapped for a link after the export checked it, between the check and the write
// (the step the progress tells right after the folder): the file is written and renamed in the
// folder checked, now under another name, and nothing is made or flushed where the link points.
// The path the lot's record would name no longer holds that folder: the export is refused as for
// a folder taken away, its file removed from the folder checked, no number used, the lot open.
TEST_F(LoteAntigoExportacaoTest, AFolderSwappedForALinkAfterTheCheckIsNotWrittenThrough)
{
    fixture();
    loteConsulta();
    const QString xml = QDir::cleanPath(Folders::xmlDir());
    const QString verificada = xml + QStringLiteral(".verificada");
    // A run stopped halfway may have left this folder behind, and then the rename in the middle of
    // the export would fail.
    QDir(verificada).removeRecursively();
    QTemporaryDir fora;
    ASSERT_TRUE(fora.isValid());
    // Tells folders apart by inode and not by path. In this test the path stops meaning the same
    // folder halfway, while the inode stays with the folder through the rename. A path that cannot
    // be read gives 0, since the structure starts zeroed.
    const auto no = [](const QString &caminho) {
        struct stat st = {};
        ::stat(QFile::encodeName(caminho).constData(), &st);
        return st.st_ino;
    };
    // Hidden entries count too, so a temporary file written through the link would be noticed.
    const auto nadaFora = [&] {
        EXPECT_EQ(QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    };
    QList<ino_t> sincronizadas;
    // Notes which folder each flush really reached, from the open handle and not from the path
    // passed along, and then hands the call on so that the export gets the usual answer.
    FolderSync::replaceFolderSync([&](int handle, const QString &pasta) {
        struct stat st = {};
        ::fstat(handle, &st);
        sincronizadas << st.st_ino;
        return FolderSync::systemFolderSync(handle, pasta);
    });
    // The replaced flush would stay in force for the tests that follow, and the link would stand
    // where they expect a folder, so both are undone even when an ASSERT ends the test early. As
    // it is declared after the list that the replacement writes to, it runs before that list is
    // gone.
    const auto restaura = qScopeGuard([&] {
        FolderSync::replaceFolderSync({});
        QFile::remove(xml);
        QDir(verificada).removeRecursively();
    });

    Pedido p = pedidoConsulta();
    // Splits the callback in two phases: before the swap it waits for the right moment, and after
    // it watches for the finished file.
    bool trocou = false;
    QString escrito;
    p.progresso = [&](int, int) {
        if (trocou) {
            // once the file is written: in the folder checked, whole
            const QStringList l = QDir(verificada).entryList({QStringLiteral("*.xml")}, QDir::Files);
            // Looks just once, at the first call that finds the file under its final name. It has
            // to be now, because the export takes the file away again before it returns.
            if (escrito.isEmpty() && !l.isEmpty()) {
                escrito = verificada + QLatin1Char('/') + l.first();
                // Equal hashes show that the file is complete at this moment and not merely
                // present.
                EXPECT_EQ(TissArquivo::hashRecalculado(escrito), TissArquivo::hashGravado(escrito));
                nadaFora();
            }
            return;
        }
        // the operator's dated folder is there once the export checked the folders
        if (!QFileInfo(xml + QStringLiteral("/2026-03-20/SAUDE TESTE")).isDir())
            return;
        // Set before the swap itself, so that a later call goes to the other branch and does not
        // try to rename again.
        trocou = true;
        // The rename keeps the folder and its inode, only under another name, so work done
        // relative to the folder already opened goes on reaching it, while anything that goes by
        // path meets the link.
        EXPECT_TRUE(QDir().rename(xml, verificada));
        EXPECT_EQ(::symlink(QFile::encodeName(fora.path()).constData(), QFile::encodeName(xml).constData()), 0);
    };
    const Resultado r = LoteAntigoExportacao::exporta(*conn, p);
    // If the moment was never caught, the export would have run undisturbed and the checks below
    // would say nothing about the swap.
    ASSERT_TRUE(trocou);
    ASSERT_FALSE(escrito.isEmpty());
    EXPECT_EQ(r.tipo, Resultado::Tipo::Falha);
    // The message uses the path the user knows, in the lots' folder, and not the new name of the
    // folder where the file was written.
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: a pasta não existe mais.")
                  .arg(xml + QLatin1Char('/') + QFileInfo(escrito).fileName()));
    EXPECT_EQ(status(), QStringLiteral("A"));
    EXPECT_FALSE(seq().isValid());
    // Lists hidden files as well, so a temporary file left by the export would fail this along
    // with the finished one.
    EXPECT_EQ(QDir(verificada).entryList(QDir::Files | QDir::Hidden), QStringList());
    nadaFora();
    ASSERT_FALSE(sincronizadas.isEmpty());
    // The last flush went to the folder that was checked, under its new name, and none at all went
    // to the folder behind the link.
    EXPECT_EQ(sincronizadas.last(), no(verificada));
    EXPECT_FALSE(sincronizadas.contains(no(fora.path())));
}

// The answer to the export's COMMIT lost with the connection (a relay drops it): the lot is read
// again on a new connection and the user is told what is true. The server committed: the lot
// "P" with the number, the file kept, the export's result (never run again: one number). The
// COMMIT never reached it: the lost connection's failure, the lot open, no number, no file. The
// server out of reach afterwards, whatever it did: the file kept and what to check.
TEST_F(LoteAntigoExportacaoTest, ALostAnswerToTheCommitIsReadAgainBeforeTheFileGoes)
{
    // A case has two independent parts: whether the COMMIT reached the server, and whether the
    // server can be asked afterwards. What really happened and what the user is told are kept in
    // separate fields, because in the two cases out of reach they cannot be made to agree.
    struct Caso
    {
        const char *nome;
        ProxyBanco::Commit commit;
        bool foraDeAlcance;
        bool gravadoNoServidor;
        std::optional<Resultado::Tipo> tipo; // none: the failure thrown
    };
    // With the server in reach the export finds out the truth: saved, or the lost connection's
    // error. Out of reach, both cases must give the same uncertain result, although one was
    // committed and the other was not.
    const Caso casos[] = {
        {"the server committed", ProxyBanco::Commit::RespostaPerdida, false, true, Resultado::Tipo::Gravado},
        {"the COMMIT never reached the server", ProxyBanco::Commit::NaoEnviado, false, false, std::nullopt},
        {"committed, then out of reach", ProxyBanco::Commit::RespostaPerdida, true, true, Resultado::Tipo::Incerto},
        {"not committed, then out of reach", ProxyBanco::Commit::NaoEnviado, true, false, Resultado::Tipo::Incerto},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        fixture();
        loteConsulta();

        ProxyBanco proxy;
        auto viaProxy = makeTestConnection();
        // Copies the test's settings and changes just the socket, so the export talks to the same
        // database through the relay. The checks do not pass through it and still see the server
        // when the relay is cut off.
        DbConnectionSettings ajustes = viaProxy->settings();
        ajustes.socket = proxy.socket();
        viaProxy->setSettings(ajustes);
        proxy.proximoCommit(c.commit, c.foraDeAlcance);
        Pedido p = pedidoConsulta();
        Resultado r;
        QString erro;
        try {
            r = LoteAntigoExportacao::exporta(*viaProxy, p);
        } catch (const EDatabaseError &e) {
            erro = e.message();
        }
        // Without this, an export that failed before its COMMIT could pass for one whose COMMIT
        // was lost.
        ASSERT_TRUE(proxy.commitInterceptado());

        // the server's real state
        EXPECT_EQ(status(), c.gravadoNoServidor ? QStringLiteral("P") : QStringLiteral("A"));
        // The row of the sequence is made in the same transaction as the change of status, so it
        // exists exactly when the server committed.
        EXPECT_EQ(seq().isValid(), c.gravadoNoServidor);
        if (c.gravadoNoServidor) {
            EXPECT_EQ(seq().toLongLong(), 1);
        }

        // what the user is told, and the file to match
        const QStringList arquivos = PastaLotes::arquivos();
        // Nothing was saved and the server confirmed it, so the failure is thrown and the file is
        // removed. Keeping it would leave a file whose number the next export takes again.
        if (!c.tipo) {
            EXPECT_EQ(erro, QStringLiteral("A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."));
            EXPECT_TRUE(arquivos.isEmpty()) << arquivos.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        EXPECT_EQ(erro, QString());
        EXPECT_EQ(r.tipo, *c.tipo);
        // An uncertain export also reports its number, since its file is kept and carries it.
        EXPECT_EQ(r.numero, 1);
        EXPECT_EQ(arquivos, QStringList{r.arquivo});
        EXPECT_TRUE(
            QFileInfo(r.arquivo).fileName().startsWith(QStringLiteral("0000000000000000000") + QStringLiteral("1_")));
        // The file kept after the loss must be fit to send, because the export may turn out to
        // have been recorded.
        EXPECT_EQ(TissArquivo::errosValidacao(r.arquivo, QStringLiteral("3.04.01")), QString());
        // a doubt's box carries the caption of every doubt's box
        EXPECT_EQ(r.titulo, r.tipo == Resultado::Tipo::Gravado ? QStringLiteral("VESTREL DIZEZURI") : QStringLiteral("Lotes"));
        if (r.tipo == Resultado::Tipo::Gravado) {
            EXPECT_EQ(r.mensagem,
                      QStringLiteral("Arquivo criado no diretório: ") + Folders::xmlDir() + QLatin1Char('/'));
            EXPECT_FALSE(r.erro);
        } else {
            EXPECT_EQ(r.mensagem,
                      QStringLiteral("A conexão com o servidor caiu durante a gravação do lote 58001, e não foi "
                                     "possível saber se ela foi concluída.\nO arquivo %1 foi mantido na pasta %2.\n"
                                     "Não apague nenhum arquivo.\nO sistema confere a gravação sozinho depois do "
                                     "próximo login, quando a conexão com o servidor volta e quando o lote é aberto "
                                     "ou exportado, e avisa o resultado.")
                          .arg(QFileInfo(r.arquivo).fileName(), Folders::xmlDir()));
            EXPECT_TRUE(r.erro);
        }
    }
}

// This desk's COMMIT never reaches the server while another desk of the clinic waits on its locks:
// the server rolls this export back, the other desk takes the number given back and commits, and
// this desk's read of its proof waits for it. The other desk exports the same lot, or (the lot
// exported before, "P" already) a different lot: either way only the other desk's export is
// recorded, so this desk says nothing was saved and its file goes; the files left are the ones
// the database holds, each number once.
TEST_F(LoteAntigoExportacaoTest, AnotherDeskTakingTheNumberGivenBackIsNotThisExportsCommit)
{
    struct Caso
    {
        const char *nome;
        bool exportadoAntes; // this desk re-exports kLote; the other desk exports kLote + 1
    };
    for (const Caso &c : {Caso{"another desk exports the same lot", false},
                          Caso{"another desk exports another lot after an earlier export", true}}) {
        SCOPED_TRACE(c.nome);
        SetUp();
        fixture();
        loteConsulta();
        // Made in both cases, though only the second exports it, so the two cases differ just in
        // what the desks do.
        lote(Origem::Consulta, kLote + 1);
        consulta({{"Con_NumGuia", "0000058101"}}, QStringLiteral("OUTRO LOTE"), kLote + 1);
        QStringList antes;
        // After this the lot is already "P" and the sequence is at 1, so neither the status nor a
        // sequence that moved on can prove that the second export went through. The export needs a
        // proof that belongs to that one run.
        if (c.exportadoAntes) {
            const Resultado primeiro = exporta(Origem::Consulta);
            ASSERT_TRUE(primeiro.gravado()) << primeiro.mensagem.toStdString();
            antes << primeiro.arquivo;
        }

        ProxyBanco proxy;
        auto viaProxy = makeTestConnection();
        DbConnectionSettings ajustes = viaProxy->settings();
        ajustes.socket = proxy.socket();
        viaProxy->setSettings(ajustes);
        // Only the next COMMIT through the relay is lost. The other desk connects directly, so its
        // own COMMIT goes through.
        proxy.proximoCommit(ProxyBanco::Commit::NaoEnviado);

        Resultado outro;
        QString erroOutro;
        std::unique_ptr<QThread> outraMesa;
        Pedido p = pedidoConsulta();
        // once this desk's file is written (its number taken, its locks held): the other desk
        // starts, a second later by the clock (its file another name), and waits on those locks
        p.progresso = [&](int valor, int maximo) {
            // Does nothing until the progress is complete, and then nothing on any later call,
            // since the thread pointer also serves as the mark that the other desk was started.
            if (valor != maximo || outraMesa)
                return;
            clock.advance(1);
            outraMesa.reset(QThread::create([&] {
                try {
                    auto c2 = makeTestConnection();
                    Pedido q = p;
                    // The copy carries this very callback. Left in, the other desk would run it
                    // from its own thread and touch the clock and the thread pointer that belong
                    // to this one.
                    q.progresso = {};
                    q.lote = c.exportadoAntes ? kLote + 1 : kLote;
                    outro = LoteAntigoExportacao::exporta(*c2, q);
                } catch (const std::exception &e) {
                    erroOutro = QString::fromUtf8(e.what());
                }
            }));
            outraMesa->start();
            // Holds this desk back until the other one is really waiting on its locks. Without
            // that, the COMMIT could be lost before the other desk queued, and the number given
            // back would have nobody ready to take it.
            ASSERT_TRUE(TestDatabase::waitForLockWait());
        };
        QString erro;
        try {
            const Resultado r = LoteAntigoExportacao::exporta(*viaProxy, p);
            // A result that comes back is turned into text too, so the comparison below fails with
            // its type and message instead of with an empty text.
            erro = QStringLiteral("tipo %1: %2").arg(int(r.tipo)).arg(r.mensagem);
        } catch (const EDatabaseError &e) {
            erro = e.message();
        }
        ASSERT_TRUE(outraMesa);
        // The thread writes to outro and erroOutro and uses the case, the request and the clock by
        // reference, so it must end before they are read or go away.
        outraMesa->wait();
        ASSERT_TRUE(proxy.commitInterceptado());

        EXPECT_EQ(erro, QStringLiteral("A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."));
        EXPECT_EQ(erroOutro, QString());
        ASSERT_TRUE(outro.gravado()) << outro.mensagem.toStdString();
        // In the first case nothing was recorded before, so the other desk gets 1. In the second,
        // the earlier export holds 1, this desk's 2 is rolled back, and the other desk gets that
        // 2.
        const qint64 numero = c.exportadoAntes ? 2 : 1;
        EXPECT_EQ(outro.numero, numero);
        EXPECT_EQ(seq().toLongLong(), numero);
        // the files are the ones the database holds: each number once
        QStringList esperados = antes;
        esperados << outro.arquivo;
        // The earlier and the new file are put in name order to be compared with the folder's
        // list.
        esperados.sort();
        EXPECT_EQ(PastaLotes::arquivos(), esperados);
        // The record this desk made of its doubt was settled in the same run, so no later check
        // has anything left to ask about.
        EXPECT_TRUE(QDir(LoteRegistro::pastaDuvidas()).isEmpty());
    }
}

// Eight desks export eight clean lots of one clinic at once while others run refused exports:
// the files hold 1 to 8, distinct, with no gap.
TEST_F(LoteAntigoExportacaoTest, DesksExportingAtOnceNeverShareANumber)
{
    fixture();
    for (int i = 0; i < 8; ++i) {
        lote(Origem::Consulta, kLote + i);
        consulta({{"Con_NumGuia", QStringLiteral("L%1").arg(i)}}, QStringLiteral("ANA"), kLote + i);
    }
    // The guides of these four lots have no card number, which gets them refused. They are
    // numbered from kLote + 100 to stay clear of the eight good lots.
    for (int i = 0; i < 4; ++i) {
        lote(Origem::Consulta, kLote + 100 + i);
        consulta({{"Pac_Matricula", QVariant()}}, QStringLiteral("SEM CARTAO"), kLote + 100 + i);
    }
    // the clinic's row is there, so the desks queue on it
    TestDatabase::exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia VALUES (?, 0)"), {kCli});
    // One place per thread, sized beforehand. Each thread writes only its own place, so no lock is
    // needed around it.
    std::vector<qint64> numeros(12, 0);
    const std::vector<QString> erros = onThreads(12, [&](int i, DbConnection &c) {
        // Threads 0 to 7 take the good lots, and 8 to 11 the refused ones: thread 8 asks for kLote
        // + 100 and thread 11 for kLote + 103.
        Pedido p = pedidoConsulta(i < 8 ? kLote + i : kLote + 100 + (i - 8));
        const Resultado r = LoteAntigoExportacao::exporta(c, p);
        // Throws when the outcome is not the one planned for the thread, whether a good lot was
        // refused or a bad one written. The checks are made afterwards from the list of errors,
        // which must be empty texts.
        if (r.gravado() != (i < 8))
            throw AppError(r.mensagem);
        numeros[size_t(i)] = r.numero;
    });
    for (const QString &e : erros)
        EXPECT_EQ(e, QString());
    // Leaves out the four refused desks. Which lot gets which number depends on who came first, so
    // the numbers are sorted and compared with 1 to 8; a repeated or skipped number breaks the
    // match.
    std::vector<qint64> gravados(numeros.begin(), numeros.begin() + 8);
    std::sort(gravados.begin(), gravados.end());
    for (size_t i = 0; i < gravados.size(); ++i)
        EXPECT_EQ(gravados[i], qint64(i) + 1);
    EXPECT_EQ(PastaLotes::arquivos().size(), 8);
    // 8 and not 12: the refused exports took nothing from the sequence even while others were
    // queuing on it.
    EXPECT_EQ(seq().toLongLong(), 8);
}

// The demo SP/SADT guides carry a kind of care their version's schema lists (4.01.00 dropped "05").
// The export stopped right after each of its steps in turn, as a kill leaves it and as a power
// cut does; then the program started again: its check after the login and the next export of the
// lot settle it by themselves. Never a box asking the clerk to delete a file, never one number in
// two files, and the numbers the clinic took are the files in the folder.
TEST_F(LoteAntigoExportacaoTest, EveryStepStoppedIsSettledByTheProgramWithOneFilePerNumber)
{
    for (const bool corte : {false, true}) {
        QStringList vistos;
        // Has no upper limit on purpose. A k beyond the last step lets the export run to its end,
        // which is reported as acabou; with the eleven steps listed below, that is k = 12.
        for (int k = 1;; ++k) {
            SetUp();
            fixture();
            loteConsulta();
            const Interrupcoes::Parada p = Interrupcoes::exportaAte(k, [&] {
                // A forked child shares the parent's open socket. Using conn there would mix the
                // two processes' traffic on one session, so the child makes its own connection and
                // the parent's stays usable for the checks.
                const auto propria = makeTestConnection(); // never the parent's session
                LoteAntigoExportacao::exporta(*propria, pedidoConsulta());
            });
            if (p.acabou)
                break;
            SCOPED_TRACE((corte ? "a power cut after " : "a kill after ") + p.passos.last().toStdString());
            vistos << p.passos.last();
            if (corte)
                Interrupcoes::quedaDeEnergia(p);

            // The same two chances the program has after a restart: the check after the login
            // comes first, then the next export of the lot. What both say is collected, since
            // neither may ask for a file to be deleted.
            QStringList ditos = LoteAntigoExportacao::conferidas(*conn, kCli);
            const Resultado seguinte = exporta(Origem::Consulta);
            ditos << seguinte.mensagem;
            ASSERT_TRUE(seguinte.gravado()) << seguinte.mensagem.toStdString();
            for (const QString &t : ditos)
                EXPECT_FALSE(Interrupcoes::pedeParaApagar(t)) << t.toStdString();
            // Whatever record the stopped export left must be settled by now, temporary ones
            // included, so hidden files are listed too.
            EXPECT_TRUE(QDir(LoteRegistro::pastaDuvidas()).entryList(QDir::Files | QDir::Hidden).isEmpty());

            // The numbers taken are 1 up to the sequence. Stopped before the commit, the first
            // number was never kept, so the next export takes 1 and one file is left. Stopped
            // after it, the first export holds 1, the next takes 2, and both files must be there.
            QList<qint64> tomados;
            for (qint64 n = 1; n <= seq().toLongLong(); ++n)
                tomados << n;
            // The list from the folder is sorted and keeps repeats, so this one comparison catches
            // a lost file, a file with no number behind it, and two files with the same number.
            EXPECT_EQ(Interrupcoes::numerosDosXml(), tomados);
            EXPECT_EQ(PastaLotes::arquivos().size(), tomados.size())
                << PastaLotes::arquivos().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(status(), QStringLiteral("P"));
        }
        // The order is the rule the recovery rests on: the record is made durable before the lot
        // file takes its final name, the file's folder is flushed before the commit, and the
        // record is deleted after it. The names matter as well: the power-cut simulation looks for
        // "registro duravel" and "pasta sincronizada", so a step renamed in the exporter has to be
        // renamed there and here.
        EXPECT_EQ(vistos, QStringList({"numero", "xml escrito", "registro escrito", "registro no lugar",
                                       "registro duravel", "xml no lugar", "banco", "pasta sincronizada",
                                       "antes do commit", "commit", "registro apagado"}));
    }
}

TEST(DemoGuiasSADT, CareKindsAreListedByTheirVersionsSchema)
{
    // Reads the schema as plain text and picks the codes out with patterns, so the comparison does
    // not go through the program's own tables of codes.
    QFile xsd(TissArquivo::pastaEsquemas() + QStringLiteral("/4_01_00/tissSimpleTypesV4_01_00.xsd"));
    ASSERT_TRUE(xsd.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(xsd.readAll());
    const qsizetype inicio = texto.indexOf(QStringLiteral("name=\"dm_tipoAtendimento\""));
    ASSERT_GE(inicio, 0);
    // Cuts from the type's name to the first closing tag after it, so that codes of the other
    // lists in the schema are not taken for kinds of care.
    const QString bloco = texto.mid(inicio, texto.indexOf(QStringLiteral("</simpleType>"), inicio) - inicio);
    QStringList aceitos;
    static const QRegularExpression valor(QStringLiteral("enumeration value=\"(\\d+)\""));
    for (auto it = valor.globalMatch(bloco); it.hasNext();)
        aceitos << it.next().captured(1);
    // An empty list would mean that the pattern no longer fits the schema, and each guide below
    // would then be reported without that being the cause.
    ASSERT_FALSE(aceitos.isEmpty());
    TestDatabase::reset({QStringLiteral("vestrel35_guias.guia_tuss_novopadrao")});
    // Kind "S" is the SP/SADT guide in this table, and version 9 is 4.01.00, the schema read
    // above. Guides with no kind of care are left out.
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT GuID, TipoAtendimento FROM vestrel35_guias.guia_tuss_novopadrao "
                                                    "WHERE GuTipoGuia='S' AND VersaoTISS=9 AND TipoAtendimento<>''"));
    int vistos = 0;
    while (q.next()) {
        ++vistos;
        EXPECT_TRUE(aceitos.contains(q.value(1).toString())) << "guide " << q.value(0).toLongLong() << ": "
                                                             << q.value(1).toString().toStdString();
    }
    // With no such guide in the table the loop would check nothing and still pass.
    EXPECT_GT(vistos, 0);
}

namespace {

// What one SP/SADT case expects: a red, yellow or maroon line (the file refused when red), and
// texts the file holds or lacks.
struct CasoSADT
{
    const char *oque;
    Linha guia;
    // Left empty, the guide gets one default procedure. A guide with no lines at all needs a
    // function that does nothing, as the "no line" case has.
    std::function<void(qint64 guia)> linhas; // lines and expenses of the guide
    Cor cor = Cor::Preto;                    // Preto: no red nor yellow line expected
    QString linha;
    // Looked for after the blanks between tags are taken out, so one text may run over several
    // neighbouring elements. They count only when a file is expected; a case in red does not reach
    // them.
    QList<QByteArray> tem, naoTem;
    QString versao = QStringLiteral("3.04.01");
};

// Runs one case from an empty base to the finished file, so a test is little more than its table.
// The fixture is set up inside roda(), once per case.
class SADTCasos : public LoteAntigoExportacaoTest
{
protected:
    // solicitante changes the fixture's doctor. That row serves as the guide's requester; the
    // professional of a line has columns of its own, so changes here reach the requester's checks
    // and not the line's.
    void roda(const CasoSADT &c, const Linha &solicitante = {})
    {
        SCOPED_TRACE(c.oque);
        SetUp();
        m_op = operadora();
        m_med = medico(solicitante);
        lote(Origem::SADT);
        const qint64 g = sadt(c.guia);
        // Either the case's own function adds the lines and expenses or a single default procedure
        // is added, never both. A case with its own function must add the procedure itself if it
        // wants one.
        if (c.linhas)
            c.linhas(g);
        else
            procedimento(g);
        TestDatabase::exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia VALUES (?, 7)"), {kCli});
        const Resultado r = exporta(Origem::SADT, c.versao);
        const bool vermelho = c.cor == Cor::Vermelho;
        // With no colour expected, red and yellow are ruled out but maroon is not. A guide with a
        // procedure and no expense logs "Esta guia não possui despesas." in maroon and still
        // counts as clean.
        if (c.cor != Cor::Preto)
            EXPECT_TRUE(temLinha(r, c.cor, c.linha)) << log(r).toStdString();
        else
            EXPECT_TRUE(std::none_of(r.linhas.cbegin(), r.linhas.cend(),
                                     [](const LinhaLog &l) { return l.cor == Cor::Vermelho || l.cor == Cor::Amarelo; }))
                << log(r).toStdString();
        if (vermelho) {
            EXPECT_EQ(r.tipo, Resultado::Tipo::Recusado);
            EXPECT_EQ(r.mensagem, QStringLiteral("Verifique os erros encontrados."));
            EXPECT_EQ(r.titulo, QStringLiteral("DORMIAN"));
            EXPECT_EQ(PastaLotes::arquivos(), QStringList());
            // The row was put at 7 before the export, and a refusal must leave it there.
            EXPECT_EQ(seq().toLongLong(), 7);
            EXPECT_EQ(status(), QStringLiteral("A"));
            return;
        }
        ASSERT_TRUE(r.gravado()) << log(r).toStdString();
        EXPECT_EQ(TissArquivo::errosValidacao(r.arquivo, c.versao), QString());
        // the file without the blanks between tags
        static const QRegularExpression entreTags(QStringLiteral(">\\s+<"));
        // Latin-1 turns each byte into one character and back, so the clean-up between tags leaves
        // the texts inside the elements as they were, whatever their encoding.
        const QByteArray bytes = QString::fromLatin1(conteudo(r.arquivo)).replace(entreTags, QStringLiteral("><")).toLatin1();
        for (const QByteArray &t : c.tem)
            EXPECT_TRUE(bytes.contains(t)) << t.constData() << "\n" << bytes.constData();
        for (const QByteArray &t : c.naoTem)
            EXPECT_FALSE(bytes.contains(t)) << t.constData();
        EXPECT_EQ(status(), QStringLiteral("P"));
    }
};

// The whole line, since temLinha() does not match parts. It is the same for the requester and for
// the executor.
const QString kAviso = QStringLiteral("Identificação do contratado difere do cabeçalho da guia (Caso convênio seja Unimed o "
                                      "resultado é normal).");

} // namespace

// The guide's own values and checks, one guide each: character of care, kind of consultation,
// the authorisation group, the parties' identity against the header, the totals.
TEST_F(SADTCasos, GuideValuesAndChecks)
{
    const QByteArray aut = "<ans:dadosAutorizacao>";
    // Some rules by example. Care "E" is written as 1 and "U" as 2. Kind of consultation "0" or
    // empty leaves the element out. A validity of 2026-04-02 at midnight is written, the same day
    // at 10:00 is not. For the parties, "11.222.333/0001-81" counts as a CNPJ with its
    // punctuation, while a CPF counts only as eleven bare digits: "529.982.247-25" goes out as a
    // code. An empty total is left out and a total of 0 is written as 0.00.
    const CasoSADT casos[] = {
        {"elective", {}, {}, Cor::Preto, {}, {"<ans:caraterAtendimento>1<"}},
        {"urgent", {{"Con_CaraterAtend", "U"}}, {}, Cor::Preto, {}, {"<ans:caraterAtendimento>2<"}},
        {"no character", {{"Con_CaraterAtend", ""}}, {}, Cor::Vermelho, QStringLiteral("Caráter de atendimento faltando. ")},
        {"consultation kind 0", {{"Con_TipoConsulta", "0"}}, {}, Cor::Preto, {}, {}, {"tipoConsulta"}},
        {"consultation kind empty", {{"Con_TipoConsulta", ""}}, {}, Cor::Preto, {}, {}, {"tipoConsulta"}},
        {"consultation kind 1", {}, {}, Cor::Preto, {}, {"<ans:tipoConsulta>1<"}},
        {"password and validity",
         {},
         {},
         Cor::Preto,
         {},
         {aut, "<ans:numeroGuiaOperadora>OP-59<", "<ans:dataAutorizacao>2026-03-02<", "<ans:senha>SENHA59<",
          "<ans:dataValidadeSenha>2026-04-02<", "<ans:dataSolicitacao>2026-03-02<"}},
        {"no password nor validity",
         {{"Con_Senha", QVariant()}, {"Con_Validade_Senha", QVariant()}},
         {},
         Cor::Preto,
         {},
         {"<ans:numeroGuiaOperadora>OP-59</ans:numeroGuiaOperadora><ans:dataAutorizacao>2026-03-02</ans:dataAutorizacao></ans:dadosAutorizacao>"},
         {"senha", "dataValidadeSenha"}},
        {"validity with a time of day",
         {{"Con_Validade_Senha", QDateTime(QDate(2026, 4, 2), QTime(10, 0))}},
         {},
         Cor::Preto,
         {},
         {"<ans:senha>SENHA59<"},
         {"dataValidadeSenha"}},
        {"no operator number", {{"Con_NumAtribOp", ""}}, {}, Cor::Preto, {}, {aut, "<ans:dataAutorizacao>"}, {"numeroGuiaOperadora"}},
        {"requester by CNPJ", {{"Con_ContratSolOpCNPJ", "11.222.333/0001-81"}}, {}, Cor::Amarelo, kAviso,
         {"<ans:cnpjContratado>11222333000181<"}},
        {"requester by CPF", {{"Con_ContratSolOpCNPJ", "52998224725"}}, {}, Cor::Amarelo, kAviso,
         {"<ans:cpfContratado>52998224725<"}},
        {"requester by a punctuated CPF: a code", {{"Con_ContratSolOpCNPJ", "529.982.247-25"}}, {}, Cor::Amarelo, kAviso,
         {"<ans:codigoPrestadorNaOperadora>529.982.247-25<"}},
        {"executor by the header's code", {}, {}, Cor::Preto, {}, {"<ans:codigoPrestadorNaOperadora>VS-3031<"}},
        {"no requester identity", {{"Con_ContratSolOpCNPJ", ""}}, {}, Cor::Vermelho,
         QStringLiteral("codigoPrestadorNaOperadora não informado na guia 0000059001.")},
        {"no executor identity", {{"Con_ContratExecOpCNPJ", QVariant()}}, {}, Cor::Vermelho,
         QStringLiteral("codigoPrestadorNaOperadora não informado na guia 0000059001.")},
        {"no card", {{"Pac_Matricula", ""}}, {}, Cor::Vermelho, QStringLiteral("Numero da carteira não informado.")},
        {"no newborn mark", {{"Con_AtendRN", QVariant()}}, {}, Cor::Vermelho,
         QStringLiteral("atendimentoRN não informado na guia 0000059001.")},
        {"no CNES", {{"Con_Contratado_CnesExecutante", ""}}, {}, Cor::Vermelho,
         QStringLiteral("CNES não informado na guia 0000059001.")},
        {"no kind of care", {{"Con_TipoAtendimento", QVariant()}}, {}, Cor::Vermelho,
         QStringLiteral("tipoAtendimento não informado na guia 0000059001.")},
        {"no accident mark", {{"Con_IndicaAcidente", ""}}, {}, Cor::Vermelho,
         QStringLiteral("indicacaoAcidente não informado na guia 0000059001.")},
        {"no requester CBO", {{"Cbo_CodigoSolicitante", QVariant()}}, {}, Cor::Vermelho,
         QStringLiteral("CBOS não informado na guia 0000059001.")},
        {"totals null, 0 and set",
         {{"Con_TotalProced", QVariant()}, {"Con_TotalDiaria", 0.0}, {"Con_TotalGases", 12.5}},
         {},
         Cor::Preto,
         {},
         {"<ans:valorDiarias>0.00<", "<ans:valorGasesMedicinais>12.50<", "<ans:valorTotalGeral>133.00<"},
         {"valorProcedimentos", "valorTaxasAlugueis", "valorMateriais"}},
        {"no grand total", {{"Con_TotalGeral", QVariant()}}, {}, Cor::Vermelho,
         QStringLiteral("valorTotalGeral não informado na guia 0000059001.")},
        // values the version's schema refuses: the guide, the element and the value in words
        {"kind of care the version lacks", {{"Con_TipoAtendimento", "23"}}, {}, Cor::Vermelho,
         QStringLiteral("Guia 0000059001 - ANA SOUZA: o tipo de atendimento \"23\" não é aceito na versão 3.04.01 do "
                        "TISS.")},
        {"kind of care of 3.05.00 only, at 3.03.01", {{"Con_TipoAtendimento", "22"}}, {}, Cor::Vermelho,
         QStringLiteral("Guia 0000059001 - ANA SOUZA: o tipo de atendimento \"22\" não é aceito na versão 3.03.01 do "
                        "TISS."),
         {}, {}, QStringLiteral("3.03.01")},
        {"requester CBO of no list", {{"Cbo_CodigoSolicitante", "999"}}, {}, Cor::Vermelho,
         QStringLiteral("Guia 0000059001 - ANA SOUZA: o CBO do profissional solicitante \"999\" não é aceito na "
                        "versão 3.04.01 do TISS.")},
    };
    for (const CasoSADT &c : casos)
        roda(c);

    // the requesting doctor's own checks
    const std::pair<Linha, QString> solicitante[] = {
        {{{"Med_Nome", " "}}, QStringLiteral("Nome do profissional solicitante não informado.")},
        {{{"Med_CRMTabTISS", ""}}, QStringLiteral("Sigla do Conselho do profissional solicitante não informado.")},
        {{{"Med_CRMNum", ""}}, QStringLiteral("Numero do Conselho do profissional solicitante não informado.")},
        {{{"Med_CRMUF", ""}}, QStringLiteral("UF do Conselho do profissional solicitante não informado.")},
    };
    // The doctor changes while the guide stays complete, so the red line can only come from the
    // requester's own data.
    for (const auto &[med, linha] : solicitante)
        roda({"requester's doctor", {}, {}, Cor::Vermelho, linha}, med);
}

// The other expenses: hours, the end hour missing, no start hour, numbering by version, none, no
// date, another clinic's row left out.
TEST_F(SADTCasos, OtherExpenses)
{
    const auto com = [this](Linha d) {
        // Copies the changes into the function it returns, because they are used later, when
        // roda() has made the guide and knows its key. The procedure is added too, as roda() adds
        // none when a case brings its own function.
        return [this, d](qint64 g) {
            procedimento(g);
            despesa(g, d);
        };
    };
    // Three expenses with the codes 01, 05 and 07, so the third can be recognised in the file by
    // its code, with the number 3 beside it or, in 3.03.03, without one.
    const auto tres = [this](qint64 g) {
        procedimento(g);
        despesa(g);
        despesa(g, {{"Out_dm_outrasDespesas", "05"}});
        despesa(g, {{"Out_dm_outrasDespesas", "07"}});
    };
    // The description follows the full stop without a blank, and the comparison is exact.
    const QString semFim = QStringLiteral("Verifique o intervalo hora inicio e hora fim da despesa.Oxigênio medicinal");
    // The two hours are not treated alike. A start without an end is refused, whether the end is
    // the blank mask or null. An end without a start is accepted, and the end is then left out of
    // the file. No expense at all is no fault either: a maroon line, and a file without that
    // group.
    CasoSADT casos[] = {
        {"08:30 to 09:00", {}, com({{"Out_horaInicial", "08:30"}, {"Out_horaFinal", "09:00"}}), Cor::Preto, {},
         {"<ans:horaInicial>08:30:00</ans:horaInicial><ans:horaFinal>09:00:00<", "<ans:quantidadeExecutada>2.0000<",
          "<ans:reducaoAcrescimo>1.00<", "<ans:valorUnitario>21.20<", "<ans:descricaoProcedimento>OXIGENIO MEDICINAL<"}},
        {"end hour left empty", {}, com({{"Out_horaInicial", "08:30"}, {"Out_horaFinal", "  :  "}}), Cor::Vermelho, semFim},
        {"end hour blank", {}, com({{"Out_horaInicial", "08:30"}, {"Out_horaFinal", QVariant()}}), Cor::Vermelho, semFim},
        {"no start hour", {}, com({{"Out_horaInicial", "  :  "}, {"Out_horaFinal", "09:00"}}), Cor::Preto, {}, {},
         {"09:00:00"}},
        {"third expense numbered in 3.04.01", {}, tres, Cor::Preto, {}, {"<ans:sequencialItem>3</ans:sequencialItem><ans:codigoDespesa>07<"}},
        {"no numbers in 3.03.03", {}, tres, Cor::Preto, {}, {"<ans:codigoDespesa>07<"}, {"sequencialItem"},
         QStringLiteral("3.03.03")},
        {"a quantity and values without decimals", {}, com({{"Out_quantidadeExecutada", 0.5}, {"Out_valorTotal", 0.0}}),
         Cor::Preto, {}, {"<ans:quantidadeExecutada>0.5000<", "<ans:valorTotal>0.00<"}},
        {"no table", {}, com({{"term_Codigo", "  "}}), Cor::Vermelho,
         QStringLiteral("codigoTabela não informado na guia 0000059001: Oxigênio medicinal.")},
        {"no unit", {}, com({{"Out_unidadeMedida", ""}}), Cor::Vermelho,
         QStringLiteral("unidadeMedida não informado na guia 0000059001: Oxigênio medicinal.")},
        {"no date", {}, com({{"Out_dataExecucao", QStringLiteral("0000-00-00")}}), Cor::Vermelho,
         QStringLiteral("dataExecucao não informado na guia 0000059001: Oxigênio medicinal.")},
        {"none", {}, [this](qint64 g) { procedimento(g); }, Cor::Marrom, QStringLiteral("Esta guia não possui despesas."), {},
         {"outrasDespesas"}},
        {"another clinic's row on the guide",
         {},
         [this](qint64 g) {
             procedimento(g);
             // The row points to this very guide and differs only in the clinic, so it shows that
             // the clinic is part of the search. The guide then counts as having no expenses.
             despesa(g, {{"Cli_ID", kOutraClinica}});
         },
         Cor::Marrom,
         QStringLiteral("Esta guia não possui despesas."),
         {},
         {"outrasDespesas"}},
    };
    for (const CasoSADT &c : casos)
        roda(c);
}

// The executed procedures: the line's own date, times and factor or the appointment's, the code
// and name rules, the professional group, no line, numbering per guide.
TEST_F(SADTCasos, ExecutedProcedures)
{
    // Adds the procedure and no expense, so these cases all log the maroon line about expenses,
    // which roda() does not count as a problem.
    const auto com = [this](Linha l) { return [this, l](qint64 g) { procedimento(g, l); }; };
    // The line's times are used only as a pair. With 08:30 and no end, the appointment's 14:30 is
    // written for both, and 08:30 appears nowhere. The description is cleaned, put in capitals and
    // cut to 60 characters, which is why it ends in the middle of a word, at "LABORA". The state
    // goes out as a number, "SP" as 35. A line without a professional's name loses the whole
    // group, but with a name the code, council, state and CBO are all required; the degree may be
    // left out.
    const CasoSADT casos[] = {
        {"the appointment's date, hour and factor 1", {}, com({}), Cor::Preto, {},
         {"<ans:dataExecucao>2026-03-02</ans:dataExecucao><ans:horaInicial>14:30:00</ans:horaInicial><ans:horaFinal>14:30:00<",
          "<ans:reducaoAcrescimo>1</"}},
        {"the line's own date, times and factor",
         {},
         com({{"Pro_Data", QDate(2026, 3, 3)}, {"Pro_HrIni", QTime(8, 30)}, {"Pro_HrFim", QTime(9, 10)}, {"Pro_Red", 0.7}}),
         Cor::Preto,
         {},
         {"<ans:dataExecucao>2026-03-03</ans:dataExecucao><ans:horaInicial>08:30:00</ans:horaInicial><ans:horaFinal>09:10:00<",
          "<ans:reducaoAcrescimo>0.7<"},
         {"14:30:00"}},
        {"a start time alone: the appointment's for both", {}, com({{"Pro_HrIni", QTime(8, 30)}, {"Pro_Red", 1.5}}),
         Cor::Preto, {}, {"<ans:horaFinal>14:30:00<", "<ans:reducaoAcrescimo>1.5<"}, {"08:30:00"}},
        {"an appointment without hour", {{"Con_Hora", "  :  "}}, com({}), Cor::Preto, {}, {}, {"horaInicial"}},
        {"blank table", {}, com({{"Pro_TabelaTISS", "  "}}), Cor::Vermelho,
         QStringLiteral("A tabela para o procedimento: Ultrassonografia de abdome total não foi informado")},
        {"accents, markup and length",
         {},
         com({{"Pro_Nome", "Consultório & <Ação> – revisão completa de todos os exames laboratoriais anteriores"},
              {"Med_Nome", "Dr. Ação Conceição"}, {"Pro_Qtde", 0}}),
         Cor::Preto,
         {},
         {"<ans:descricaoProcedimento>CONSULTORIO ACAO  REVISAO COMPLETA DE TODOS OS EXAMES LABORA</",
          "<ans:nomeProf>DR. ACAO CONCEICAO<", "<ans:quantidadeExecutada>0<"}},
        {"no professional name", {}, com({{"Med_Nome", " "}}), Cor::Preto, {}, {}, {"equipeSadt"}},
        {"professional by CPF", {}, com({}), Cor::Preto, {},
         {"<ans:grauPart>00</ans:grauPart><ans:codProfissional><ans:cpfContratado>52998224725<",
          "<ans:conselho>06<", "<ans:UF>35<", "<ans:CBOS>225125<"}},
        {"professional by code", {}, com({{"Con_CodOpCPF", "529.982.247-25"}, {"Grau_ID", QVariant()}}), Cor::Preto, {},
         {"<ans:codigoPrestadorNaOperadora>529.982.247-25<"}, {"grauPart"}},
        {"no professional code", {}, com({{"Con_CodOpCPF", QVariant()}}), Cor::Vermelho,
         QStringLiteral("codigoPrestadorNaOperadora não informado na guia 0000059001: Ultrassonografia de abdome total.")},
        {"no council", {}, com({{"Med_CRMTabTISS", ""}}), Cor::Vermelho,
         QStringLiteral("conselho não informado na guia 0000059001: Ultrassonografia de abdome total.")},
        {"no state", {}, com({{"Med_CRMUF", QVariant()}}), Cor::Vermelho,
         QStringLiteral("UF não informado na guia 0000059001: Ultrassonografia de abdome total.")},
        {"no CBO", {}, com({{"Cbo_Codigo", ""}}), Cor::Vermelho,
         QStringLiteral("CBOS não informado na guia 0000059001: Ultrassonografia de abdome total.")},
        {"no line", {}, [](qint64) {}, Cor::Marrom,
         QStringLiteral("Não há procedimentos realizados, porem o arquivo será gerado. "), {}, {"procedimentosExecutados"}},
    };
    for (const CasoSADT &c : casos)
        roda(c);

    // two guides of 3.04.00 each number their lines from 1
    SetUp();
    fixture();
    lote(Origem::SADT);
    for (const char *numero : {"0000059001", "0000059002"}) {
        const qint64 g = sadt({{"Con_NumGuia", numero}});
        procedimento(g);
        procedimento(g, {{"Pro_Porte", 1}, {"Pro_Nome", "Glicose"}});
    }
    // 3.04.00 is the first version with item numbers, so it also checks the edge at which they
    // begin.
    const Resultado r = exporta(Origem::SADT, QStringLiteral("3.04.00"));
    ASSERT_TRUE(r.gravado()) << log(r).toStdString();
    const QString texto = QString::fromLatin1(conteudo(r.arquivo));
    static const QRegularExpression numero(QStringLiteral("<ans:procedimentoExecutado>\\s*<ans:sequencialItem>(\\d+)<"));
    QStringList numeros;
    for (auto it = numero.globalMatch(texto); it.hasNext();)
        numeros << it.next().captured(1);
    // 1, 2, 1, 2 and not 1 to 4: the count starts again with each guide.
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}));

    // the lines are reached through their guide: another clinic asking for them gets none
    const qint64 guia = TestDatabase::scalar(QStringLiteral("SELECT MAX(Con_Codigo) FROM vestrel35_clientes.consulta")).toLongLong();
    for (const qint64 cli : {kCli, kOutraClinica}) {
        // Runs the exporter's own query with the right guide and two different clinics. The guide
        // has two lines, so its own clinic gets 2 and the other gets 0: knowing a guide's key is
        // not enough to read its lines.
        QSqlQuery q = SqlComando::seleciona(*conn, LotesAntigosSql::kProcedimentosGuia)
                          .param(QStringLiteral("pConCodigo"), guia)
                          .param(QStringLiteral("pCliID"), cli)
                          .abre();
        int n = 0;
        while (q.next())
            ++n;
        EXPECT_EQ(n, cli == kCli ? 2 : 0);
    }
}

} // namespace LoteAntigoExportacaoCasos
