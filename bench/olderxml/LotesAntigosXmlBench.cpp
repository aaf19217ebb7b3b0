// The older-lot XML export (LoteAntigoExportacao::exporta, schema check included) on lots of the
// throwaway test database: one fee lot of 100 guides of 10 lines, one consultation lot of 100
// guides, then 10,000 consultation guides in 100 lots in turn; one SP/SADT lot of 100 guides of 10
// lines and 3 expenses, then 10,000 such guides in 100 lots in turn. Each is set against its
// durable floor with the schema check (goal 2.2x): in one bare transaction the export's own
// writes (the lot locked, the number, the lot's status, the commit) with the bare set reads of the
// same rows, the bare MD5 of what the export hashes (the leaves' texts) and the write of the same
// bytes under a temporary name, synced, renamed into place and the folder flushed (as a lot file
// must be saved before its lot is marked), and the validation of the same file against the same
// schema as xmllint --schema does it. The one-lot runs also show their shares apart (reads,
// building, schema check, hash and write, the rest) against their own floors. Nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "LoteAntigo.h"
#include "LoteAntigoExportacao.h"
#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "TestDatabase.h"
#include "TissArquivo.h"
#include "TissValidador.h"
#include "TissVersaoLote.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using LoteAntigo::Origem;
constexpr int kLotes = 100;
constexpr int kGuiasPorLote = 100;
constexpr int kLinhas = 10;
constexpr qint64 kCli = 1;
constexpr qint64 kPrimeiro = 880000; // the consultation lots; the fee lot is kPrimeiro - 1
constexpr qint64 kPrimeiroSADT = 890000;
constexpr int kDespesas = 3;

std::unique_ptr<DbConnection> g_conn;
QByteArray g_bytes;     // the file the last export saved, for the bare side
QByteArray g_textoHash; // what its hash was taken over (the leaves' texts), for the bare side

qint64 insere(const QString &tabela, const QVariantMap &v)
{
    return SqlComando::insere(*g_conn, tabela).valores(v).executaNovaChave();
}

void lote(qint64 cod, const char *tipo, qint64 op)
{
    insere(QStringLiteral("vestrel35_clientes.lotes_cabecalho"),
           {{"Lot_Cod", cod}, {"Cli_ID", kCli}, {"Op_ID", op}, {"Lot_Tipo", tipo}, {"Lot_Status", "A"},
            {"Lot_Data", QDate(2026, 3, 10)}, {"Lot_DataFim", QDate(2026, 3, 10)}, {"Lot_VersaoXML", "3"},
            {"Lot_QtdeGuias", kGuiasPorLote}, {"Lot_ValorTotal", 0}});
}

void gera()
{
    TransactionGuard tx(*g_conn);
    const qint64 op = insere(QStringLiteral("vestrel35_clientes.cad_operadoras"),
                             {{"Cli_ID", kCli}, {"Op_Data", QDate(2024, 1, 1)}, {"Op_Nome", "BENCH"},
                              {"Op_Fantasia", "BENCH"}, {"Op_Status", "A"}, {"Op_Particular", "N"},
                              {"Op_RegANS", "418877"}, {"Op_CodOP", "BENCH-1"}, {"Op_versaoTiss", "3.04.01"}});
    const qint64 pac = insere(QStringLiteral("vestrel35_clientes.cad_paciente"),
                              {{"Cli_ID", kCli}, {"Pac_Data", QDate(2024, 1, 1)}, {"Pac_Nome", "PACIENTE BENCH"},
                               {"Pac_Status", "A"}});
    const qint64 med = insere(QStringLiteral("vestrel35_clientes.cad_medicos"),
                              {{"Cli_ID", kCli}, {"Med_Data", QDate(2024, 1, 1)}, {"Med_Nome", "Dra. Bench"},
                               {"Med_Senha", "x"}, {"Med_Mail", "b@x.example"}, {"Med_Status", "A"},
                               {"Med_CRMNum", "654321"}, {"Med_CRMUF", "SP"}, {"Med_CRMTabTISS", "06"},
                               {"Med_Conselho", "CRM"}, {"Med_CRM", "CRM654321"}, {"Med_Adm", ""},
                               {"Cbo_Codigo", "225125"}});
    for (int l = 0; l < kLotes; ++l) {
        lote(kPrimeiro + l, "C", op);
        for (int g = 0; g < kGuiasPorLote; ++g)
            insere(QStringLiteral("vestrel35_clientes.consulta"),
                   {{"Cli_ID", kCli}, {"Con_Data", QDate(2026, 3, 2)}, {"Con_Hora", "14:30"},
                    {"Con_Data_Horario", QDateTime(QDate(2026, 3, 2), QTime(14, 30))}, {"Med_ID", med},
                    {"Con_Status", "R"}, {"Con_Origem", "C"}, {"Pac_Codigo", pac}, {"Op_ID", op}, {"Con_Tipo", "N"},
                    {"Con_NumGuia", QStringLiteral("B%1").arg(l * kGuiasPorLote + g)}, {"ID_Lote", kPrimeiro + l},
                    {"Con_LiberaLote", "L"}, {"Pac_Matricula", "VS0001234"}, {"Con_AtendRN", "N"},
                    {"Cbo_Codigo", "225125"}, {"Con_IndicaAcidente", "9"}, {"Con_TipoConsulta", "1"},
                    {"Pro_TabelaTISS", "22"}, {"Pro_Codigo", "10101012"}, {"Pro_Nome", "Consulta"},
                    {"Pro_Valor", 150.0}, {"Con_TotalGeral", 150.0}});
    }
    for (int l = 0; l < kLotes; ++l) {
        lote(kPrimeiroSADT + l, "E", op);
        for (int g = 0; g < kGuiasPorLote; ++g) {
            const qint64 con = insere(
                QStringLiteral("vestrel35_clientes.consulta"),
                {{"Cli_ID", kCli}, {"Con_Data", QDate(2026, 3, 2)}, {"Con_Hora", "14:30"},
                 {"Con_Data_Horario", QDateTime(QDate(2026, 3, 2), QTime(14, 30))}, {"Med_ID", med}, {"Con_Status", "R"},
                 {"Con_Origem", "E"}, {"Pac_Codigo", pac}, {"Op_ID", op}, {"Con_Tipo", "N"},
                 {"Con_NumGuia", QStringLiteral("E%1").arg(l * kGuiasPorLote + g)}, {"ID_Lote", kPrimeiroSADT + l},
                 {"Con_LiberaLote", "L"}, {"Pac_Matricula", "VS0001234"}, {"Con_AtendRN", "N"}, {"Con_IndicaAcidente", "9"},
                 {"Con_TipoConsulta", "1"}, {"Con_NumAtribOp", "OP-1"}, {"Con_Senha", "SENHA"},
                 {"Con_ContratSolOpCNPJ", "BENCH-1"}, {"Con_ContratadoSol", "Clinica"}, {"Med_IDSolicitante", med},
                 {"Cbo_CodigoSolicitante", "225125"}, {"Con_CaraterAtend", "E"}, {"Con_ContratExecOpCNPJ", "BENCH-1"},
                 {"Con_ContratadoExec", "Clinica"}, {"Con_Contratado_CnesExecutante", "1234567"},
                 {"Con_TipoAtendimento", "05"}, {"Con_TotalProced", 1000.0}, {"Con_TotalGases", 60.0},
                 {"Con_TotalGeral", 1060.0}});
            for (int i = 1; i <= kLinhas; ++i)
                insere(QStringLiteral("vestrel35_clientes.consulta_procedimentos"),
                       {{"Con_Codigo", con}, {"Pro_Codigo", "40901114"}, {"Pro_Nome", QStringLiteral("Exame %1").arg(i)},
                        {"Pro_TabelaTISS", "22"}, {"Pro_Qtde", 1}, {"Pro_Aut", 1}, {"Pro_ValorUnit", 100.0},
                        {"Pro_ValorTotal", 100.0}, {"Pro_Porte", i}, {"Med_Nome", "Dra. Bench"}, {"Grau_ID", "00"},
                        {"Con_CodOpCPF", "52998224725"}, {"Med_CRMTabTISS", "06"}, {"Med_CRMNum", "654321"},
                        {"Med_CRMUF", "SP"}, {"Cbo_Codigo", "225125"}});
            for (int i = 1; i <= kDespesas; ++i)
                insere(QStringLiteral("vestrel35_clientes.consulta_outrasdespesas"),
                       {{"Cli_ID", kCli}, {"Con_Codigo", con}, {"Out_sequencialItem", i}, {"Out_dm_outrasDespesas", "01"},
                        {"Out_dataExecucao", QDate(2026, 3, 2)}, {"Out_horaInicial", "08:30"}, {"Out_horaFinal", "09:00"},
                        {"term_Codigo", "18"}, {"pro_codigo", "60000015"},
                        {"Out_descricaoProcedimento", QStringLiteral("Oxigenio %1").arg(i)},
                        {"Out_quantidadeExecutada", 1.0}, {"Out_unidadeMedida", "036"}, {"Out_reducaoAcrescimo", 1.0},
                        {"Out_valorUnitario", 20.0}, {"Out_valorTotal", 20.0}});
        }
    }
    lote(kPrimeiro - 1, "H", op);
    for (int g = 0; g < kGuiasPorLote; ++g) {
        const qint64 h = insere(
            QStringLiteral("vestrel35_clientes.guia_honorario"),
            {{"Cli_ID", kCli}, {"Hon_Lote", kPrimeiro - 1}, {"Pac_Codigo", pac}, {"Op_ID", op},
             {"Pac_Matricula", "VS0001234"}, {"Hon_NumGuia", QStringLiteral("H%1").arg(g)}, {"Hon_NumGuiaSol", "S1"},
             {"Hon_ContratadoExecutadoCNPJ", "11222333000181"}, {"Hon_ContratadoExecutado", "Hospital"},
             {"Hon_ContratadoExecutadoCnes", "7654321"}, {"Hon_ContratadoExecutanteCNPJ", "11222333000181"},
             {"Hon_ContratadoExecutante", "Clinica"}, {"Hon_ContratadoExecutanteCNES", "1234567"},
             {"Hon_DataInicioFat", QDate(2026, 3, 3)}, {"Hon_DataFinalFat", QDate(2026, 3, 4)}, {"Hon_RecemNato", "N"},
             {"Hon_TotalGuia", 1000.0}, {"Hon_DataEmissao", QDate(2026, 3, 5)}, {"Hon_LiberaLote", "L"}});
        for (int i = 1; i <= kLinhas; ++i)
            insere(QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"),
                   {{"Hon_Codigo", h}, {"Pro_Codigo", "31009336"}, {"Pro_Nome", QStringLiteral("Procedimento %1").arg(i)},
                    {"Pro_TabelaTISS", "22"}, {"Pro_Qtde", 1}, {"Pro_ValorUnit", 100.0}, {"Pro_ValorTotal", 100.0},
                    {"Pro_Porte", i}, {"Pro_Data", QDate(2026, 3, 3)}, {"Hon_Seq", i}, {"Med_Nome", "Dra. Bench"},
                    {"Grau_ID", "00"}, {"Hon_CodOpCPF", "52998224725"}, {"Med_CRMTabTISS", "06"},
                    {"Med_CRMNum", "654321"}, {"Med_CRMUF", "SP"}, {"Cbo_Codigo", "225125"}});
    }
    tx.commit();
}

LoteAntigoExportacao::Tempos g_tempos;
QString g_arquivo;

// The export alone; the file it saved is read afterwards, out of its time (leArquivo).
double exporta(qint64 lote, Origem origem)
{
    LoteAntigoExportacao::Pedido p;
    p.cliId = kCli;
    p.lote = lote;
    p.origem = origem;
    p.versao = QStringLiteral("3.04.01");
    p.operadora = QStringLiteral("BENCH");
    g_tempos = {};
    p.tempos = &g_tempos;
    const LoteAntigoExportacao::Resultado r = LoteAntigoExportacao::exporta(*g_conn, p);
    if (!r.gravado())
        throw AppError(r.mensagem + (r.linhas.isEmpty() ? QString() : QStringLiteral(": ") + r.linhas.last().texto));
    g_arquivo = r.arquivo;
    return double(r.numero);
}

// The bytes of the file the last export saved and the text its hash is taken over, for the bare
// side.
void leArquivo()
{
    QFile f(g_arquivo);
    f.open(QIODevice::ReadOnly);
    g_bytes = f.readAll();
    g_textoHash = BenchSupport::textoDoHash(g_arquivo);
}

// The bare MD5 of what the export hashes and the write of the file's bytes, synced as
// `sincronia` says.
double bare(const QString &pasta, BenchSupport::Sincronia sincronia)
{
    return BenchSupport::md5EGravacao(pasta, g_textoHash, g_bytes, sincronia);
}

// The bare set reads of a lot: the export's own statements through bare forward-only queries,
// every column of every row read.
double leiturasBare(qint64 lote, Origem origem)
{
    QStringList sqls;
    for (QString sql : LoteAntigoExportacao::leiturasDoLote(origem))
        sqls << sql.replace(QStringLiteral(":cli"), QString::number(kCli)).replace(QStringLiteral(":lote"), QString::number(lote));
    return BenchSupport::walkBare(*g_conn, sqls);
}

// The export's own writes through one bare query in one transaction, as it runs them: the lot
// locked, `dentro` (the reads and the file), the clinic's next number, the lot's status, the
// commit.
template <typename Fn>
double escritasBare(qint64 lote, Origem origem, Fn &&dentro)
{
    DbConnection::Lease lease(*g_conn);
    QSqlDatabase db = lease.database();
    db.transaction();
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT Lot_Cod FROM vestrel35_clientes.lotes_cabecalho WHERE Cli_ID = %1 AND Lot_Cod = %2 "
                          "AND Lot_Tipo = '%3' FOR UPDATE")
               .arg(kCli)
               .arg(lote)
               .arg(LoteAntigo::tipoLote(origem)));
    const double feito = dentro();
    q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia (Cli_ID, Lt_Seq) VALUES (%1, "
                          "LAST_INSERT_ID(1)) ON DUPLICATE KEY UPDATE Lt_Seq = LAST_INSERT_ID(Lt_Seq + 1)")
               .arg(kCli));
    // the status with the export's own mark, as the export writes them
    q.exec(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_Status = 'P', Lot_Exportacoes = %3 "
                          "WHERE Cli_ID = %1 AND Lot_Cod = %2")
               .arg(kCli)
               .arg(lote)
               .arg(LoteRegistro::marcaNoLote().replace(
                   QStringLiteral(":marca"), QLatin1Char('\'') + LoteRegistro::novaMarca() + QLatin1Char('\''))));
    db.commit();
    return feito;
}

// The durable floor with the schema check of one lot: in the export's bare transaction its bare
// set reads and the file saved (the MD5 of what the export hashes, the write under a temporary
// name, synced, renamed into place, the folder flushed), and xmllint's validation of the file.
double pisoDuravel(qint64 lote, Origem origem, const QString &pasta, BenchSupport::ValidacaoComoXmllint &validacao)
{
    return double(validacao.valida()) + escritasBare(lote, origem, [&] {
               return leiturasBare(lote, origem) + bare(pasta, BenchSupport::Sincronia::ArquivoEPasta);
           });
}

// The floor of the schema check: xmllint --schema's validation of the lot's file done in this
// process with the schema the export compiled for the lot version (see BenchSupport); nothing
// when it cannot run.
std::unique_ptr<BenchSupport::ValidacaoComoXmllint> pisoValidacao(const QString &arquivo)
{
    const TissVersaoLote &versao = *TissVersaoLote::doTexto(QStringLiteral("3.04.01"));
    QString falha;
    auto piso = std::make_unique<BenchSupport::ValidacaoComoXmllint>(
        TissValidador::esquemaCompilado(versao, TissValidador::arquivoEsquema(versao), &falha), arquivo);
    if (!piso->falha().isEmpty()) {
        std::printf("no floor for the schema check: %s %s\n", qPrintable(falha), qPrintable(piso->falha()));
        return nullptr;
    }
    if (piso->valida() != 0) {
        std::printf("the floor's file is not valid: no floor for the schema check\n");
        return nullptr;
    }
    return piso;
}

// xmllint's own figure for the file against the lot version's schema (see BenchSupport), beside
// the floor.
double validacaoXmllint(const QString &arquivo)
{
    return BenchSupport::validacaoXmllint(
        TissValidador::arquivoEsquema(*TissVersaoLote::doTexto(QStringLiteral("3.04.01"))), arquivo);
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// One lot exported `vezes` times with its shares apart, each the fastest of the runs, against
// their floors, the floors' parts timed in turns with the exports: the whole against the durable
// floor with the schema check (pisoDuravel; goal 2.2x), the reads against the bare reads, the
// schema's check against xmllint's validation (goal 1x, by fastest and by median), the hash and
// write (the file synced and renamed into place) against the MD5 of the same text and the write
// under a temporary name, synced and renamed, the rest (the lot's lock, the number, the lot's
// status, the folder's flush, the commit) against the same statements bare with a folder flushed;
// the building of the document has no floor of its own.
void partes(const char *oque, const char *tamanho, qint64 lote, Origem origem, const QString &pastaBare)
{
    using BenchSupport::Sincronia;
    constexpr int vezes = 10;
    exporta(lote, origem); // warm
    leArquivo();
    double total = 1e18, leitura = 1e18, montagem = 1e18, validacao = 1e18, hash = 1e18, resto = 1e18;
    std::vector<double> validacoes, pisos, totais, chaos;
    const std::unique_ptr<BenchSupport::ValidacaoComoXmllint> piso = pisoValidacao(g_arquivo);
    if (!piso)
        throw AppError(QStringLiteral("no floor for the schema check"));
    double leituraBare = 1e18, hashBare = 1e18, restoBare = 1e18, chao = 1e18;
    for (int i = 0; i < vezes; ++i) {
        const double t = BenchSupport::bestOf(1, [&] { return exporta(lote, origem); });
        leArquivo();
        total = std::min(total, t);
        totais.push_back(t);
        resto = std::min(resto, t - ms(g_tempos.leitura + g_tempos.montagem + g_tempos.validacao + g_tempos.hashGravacao));
        leitura = std::min(leitura, ms(g_tempos.leitura));
        montagem = std::min(montagem, ms(g_tempos.montagem));
        validacao = std::min(validacao, ms(g_tempos.validacao));
        validacoes.push_back(ms(g_tempos.validacao));
        hash = std::min(hash, ms(g_tempos.hashGravacao));
        const double l = BenchSupport::bestOf(1, [&] { return leiturasBare(lote, origem); });
        const double h = BenchSupport::bestOf(1, [&] { return bare(pastaBare, Sincronia::Arquivo); });
        const double x = BenchSupport::bestOf(1, [&] { return double(piso->valida()); });
        // the export flushes its file's folder inside this part (after the lot's status, before
        // the commit): the floor's part flushes the bare file's folder there too
        const double r = BenchSupport::bestOf(
            1, [&] { return escritasBare(lote, origem, [&] { return BenchSupport::sincronizaPasta(pastaBare); }); });
        const double c = BenchSupport::bestOf(1, [&] { return pisoDuravel(lote, origem, pastaBare, *piso); });
        leituraBare = std::min(leituraBare, l);
        hashBare = std::min(hashBare, h);
        restoBare = std::min(restoBare, r);
        pisos.push_back(x);
        chao = std::min(chao, c);
        chaos.push_back(c);
    }
    const double xmllint = validacaoXmllint(g_arquivo);
    const BenchSupport::MinMediana v = BenchSupport::minMediana(validacoes);
    const BenchSupport::MinMediana f = BenchSupport::minMediana(pisos);
    const BenchSupport::MinMediana tt = BenchSupport::minMediana(totais);
    const BenchSupport::MinMediana cc = BenchSupport::minMediana(chaos);
    std::printf("%s (%s, %lld bytes), fastest / median of %d:\n"
                "  whole export %.2f / %.2f ms; durable floor with the schema check (in the export's bare "
                "transaction its bare set reads + MD5 of the leaves' texts + write under a temporary name, synced, "
                "renamed, the folder flushed, + xmllint's validation) %.2f / %.2f ms; ratio %.2fx / %.2fx "
                "(goal 2.2x)\n"
                "  reads %.2f ms; bare set reads %.2f ms; ratio %.2fx\n"
                "  building the document %.2f ms (no floor of its own)\n"
                "  schema check %.3f / %.3f ms; xmllint --schema's validation of the same file in this process "
                "%.3f / %.3f ms; ratio %.2fx / %.2fx (goal 1x); xmllint's own figure %.0f ms\n"
                "  hash + bytes + write, the file synced and renamed %.2f ms; MD5 of the leaves' texts + write, "
                "synced, renamed %.2f ms; ratio %.2fx\n"
                "  the rest (the lot's lock, the number, the lot's status, the folder's flush, the commit) %.2f ms; "
                "the same statements bare with the folder's flush %.2f ms\n",
                oque, tamanho, static_cast<long long>(g_bytes.size()), vezes, tt.minimo, tt.mediana, cc.minimo,
                cc.mediana, tt.minimo / cc.minimo, tt.mediana / cc.mediana, leitura, leituraBare, leitura / leituraBare,
                montagem, v.minimo, v.mediana, f.minimo, f.mediana, f.minimo > 0 ? v.minimo / f.minimo : 0.0,
                f.mediana > 0 ? v.mediana / f.mediana : 0.0, xmllint, hash, hashBare, hash / hashBare, resto,
                restoBare);
    const QByteArray o(oque);
    BenchSupport::resultado("bench_olderxml", o.constData(), tamanho, total, chao, "2.2x");
    BenchSupport::resultado("bench_olderxml", QByteArray(o + ": reads").constData(), tamanho, leitura, leituraBare, "");
    BenchSupport::resultado("bench_olderxml", QByteArray(o + ": build").constData(), tamanho, montagem, 0, "");
    BenchSupport::resultado("bench_olderxml", QByteArray(o + ": validation vs xmllint").constData(), tamanho, validacao,
                            f.minimo > 0 ? f.minimo : 0, "1x");
    BenchSupport::resultado("bench_olderxml", QByteArray(o + ": hash + write").constData(), tamanho, hash, hashBare, "");
    BenchSupport::resultado("bench_olderxml", QByteArray(o + ": number, status, commit").constData(), tamanho, resto,
                            restoBare, "");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir base;
    qputenv("VESTREL_BASE_DIR", base.path().toUtf8());
    if (!BenchSupport::prepare("bench_olderxml", [&] {
            TestDatabase::reset({QStringLiteral("consulta"), QStringLiteral("guia_honorario"),
                                 QStringLiteral("guia_honorario_procedimentos"), QStringLiteral("lotes_cabecalho"),
                                 QStringLiteral("lotes_sequencia"), QStringLiteral("cad_operadoras"),
                                 QStringLiteral("consulta_procedimentos"), QStringLiteral("consulta_outrasdespesas")});
            g_conn = makeTestConnection();
            g_conn->connectToServer();
            QElapsedTimer t;
            t.start();
            gera();
            std::printf("generated a fee lot of %d guides x %d lines, %d consultation guides in %d lots and %d SP/SADT "
                        "guides of %d lines and %d expenses in %d lots in %.1f s\n",
                        kGuiasPorLote, kLinhas, kLotes * kGuiasPorLote, kLotes, kLotes * kGuiasPorLote, kLinhas, kDespesas,
                        kLotes, double(t.elapsed()) / 1000.0);
        })) {
        g_conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const QString pastaBare = base.path();

    partes("fee lot", "100 guides x 10 lines", kPrimeiro - 1, Origem::Honorario, pastaBare);
    partes("consultation lot", "100 guides", kPrimeiro, Origem::Consulta, pastaBare);
    partes("SP/SADT lot", "100 guides x 10 lines + 3 expenses", kPrimeiroSADT, Origem::SADT, pastaBare);

    const auto emTurno = [&](const char *oque, qint64 primeiro, Origem origem) {
        // Every lot's rows read once before either side is timed, so neither side pays for
        // bringing them into the server's memory (the export ran first and used to pay alone).
        for (int l = 0; l < kLotes; ++l)
            leiturasBare(primeiro + l, origem);
        // The two sides take turns lot by lot (the export of a lot, then the durable floor of the
        // same lot, pisoDuravel, on the file it saved, parsed out of the time), so a burst of load
        // on a shared machine falls on both; each pair's files leave the system's memory after it,
        // out of the times (see soltaDaMemoria); each side's time is the sum of its 100 lots.
        double lotes = 0, lotesPiso = 0;
        for (int l = 0; l < kLotes; ++l) {
            lotes += BenchSupport::bestOf(1, [&] { return exporta(primeiro + l, origem); });
            leArquivo();
            const std::unique_ptr<BenchSupport::ValidacaoComoXmllint> piso = pisoValidacao(g_arquivo);
            if (!piso)
                throw AppError(QStringLiteral("no floor for the schema check"));
            lotesPiso += BenchSupport::bestOf(1, [&] { return pisoDuravel(primeiro + l, origem, pastaBare, *piso); });
            BenchSupport::soltaDaMemoria(g_arquivo);
            BenchSupport::soltaDaMemoria(BenchSupport::ultimoBare());
        }
        std::printf("%d %s guides in %d lots in turn: %.0f ms; durable floor with the schema check %.1f ms; ratio "
                    "%.2fx (goal 2.2x)\n",
                    kLotes * kGuiasPorLote, oque, kLotes, lotes, lotesPiso, lotes / lotesPiso);
        const QByteArray what = QByteArray(oque) + " lots in turn";
        BenchSupport::resultado("bench_olderxml", what.constData(), "10000 guides in 100 lots", lotes, lotesPiso,
                                "2.2x");
    };
    emTurno("consultation", kPrimeiro, Origem::Consulta);
    emTurno("SP/SADT", kPrimeiroSADT, Origem::SADT);
    BenchSupport::finish(g_conn.get());
    g_conn.reset();
    return 0;
}
