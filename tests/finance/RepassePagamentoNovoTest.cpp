// Paying a released 4.00 payout lot and its receipts: the payable's texts cut to their columns,
// the receipt size rule and the name a receipt is opened under; the lot service's payment (one
// payable however many desks pay, nothing paid without a receipt, a payment cut half-way leaves
// the lot released) and receipts per state; the payables browser's guard; the payment and
// receipts dialogs driven from the lot editor; and the lot print read back from its PDF.
#include "ConnectionKiller.h"
#include "ContasGravacao.h"
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "PdfProbe.h"
#include "RecordedDesktop.h"
#include "RepasseLotes.h"
#include "RepasseNovoFixture.h"
#include "RepasseNovoLotes.h"
#include "RepasseNovoPagamento.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestSession.h"
#include "myProcsSistema.h"
#include "frmImpressaoFinanceira.h"
#include "frmLoteRepassev400.h"
#include "frmPagamentoRepassev400.h"
#include "frmRepasseComprovantesv400.h"
#include "RepasseAnexos.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace RepassePagamentoNovoCasos {

using namespace RepasseNovoTeste;
using namespace RepasseNovoPagamento;

namespace {

// Fixed keys of the one guide, line and lot that SetUp inserts before each test; the SQL in the
// tests finds the lot by kLote.
constexpr qint64 kGuia = 966101, kL1 = 966201, kLote = 966301;
const QString kNome = QStringLiteral("Dra. Clara Repasse");

// These rules need no database: pagavel builds the record in memory, and the rest are plain checks
// on a text or a size.
TEST(RepassePagamentoNovo, PayableTextsSizesAndOpeningNames)
{
    const struct
    {
        const char *forma, *descricao;
        // The observation is the name of the payment form, except for "O", which has no useful
        // name and takes the typed description instead.
        const char *observacao;
    } casos[] = {{"P", "ref 1", "Pix"},
                 {"D", "", "Dinheiro"},
                 {"T", "x", "Transferência"},
                 {"O", "Depósito no caixa", "Depósito no caixa"}};
    for (const auto &c : casos) {
        const Pagavel p = pagavel(kNome, c.forma, QString::fromUtf8(c.descricao), Dinheiro::deReais(1500));
        EXPECT_EQ(p.observacao, QString::fromUtf8(c.observacao)) << c.forma;
        // The separator stays even when the description is empty, so the "D" case ends in " | ".
        EXPECT_EQ(p.descricao, "Repasse: " + kNome + " | " + QString::fromUtf8(c.descricao));
        EXPECT_EQ(p.fornecedor, kNome);
        EXPECT_DOUBLE_EQ(p.valor.emReais(), 1500);
    }
    // Each text is cut to its own limit: a name of 120 to 100, and a description of 200 to 150.
    // The composed description is cut after it is put together, so the prefix and the name use up
    // part of its 150 characters.
    const Pagavel longo = pagavel(QString(120, 'M'), "O", QString(200, 'd'), Dinheiro::deReais(10));
    EXPECT_EQ(longo.fornecedor, QString(100, 'M'));
    EXPECT_EQ(longo.descricao.size(), 150);
    EXPECT_EQ(longo.observacao, QString(150, 'd'));

    EXPECT_EQ(recusa("", "x"), kMsgSemForma);
    // Spaces alone count as no description. Only "O" needs one, as the next check shows with "P"
    // and an empty text.
    EXPECT_EQ(recusa("O", "   "), kMsgOutrasSemDescricao);
    EXPECT_EQ(recusa("P", ""), std::nullopt);

    // The limit is exclusive: 257023 bytes pass and 257024 do not.
    EXPECT_TRUE(tamanhoAceito(257023));
    EXPECT_FALSE(tamanhoAceito(257024));
    // Only the last part of the stored name is used, with either kind of slash, so a name holding
    // folders can't lead the opened file out of the folder meant for it.
    EXPECT_EQ(nomeParaAbrir("../x.pdf"), "x.pdf");
    EXPECT_EQ(nomeParaAbrir("..\\..\\y.pdf"), "y.pdf");
    EXPECT_EQ(nomeParaAbrir("recibo.pdf"), "recibo.pdf");
}

// Gives each test a released lot with a single line of 1000 and no receipt or payable. The clock
// is a member and so is fixed before SetUp runs, which makes the dates in logs and payables
// predictable.
class RepassePagamentoNovoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The receipts live in another schema and are not in the shared list, so their table is
        // added here to be emptied too.
        QStringList tabelas = kTabelas;
        tabelas << "vestrel35_arquivo.arquivamento";
        TestDatabase::reset(tabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        medicos();
        guia({.id = kGuia});
        linha({.id = kL1, .guia = kGuia, .total = 1000, .lote = kLote, .pago = 1000});
        lote(kLote, "F");
        conn = makeTestConnection();
    }
    // Builds a new service on the same connection at each call. Passing another clinic number acts
    // as a desk of that clinic looking at this lot.
    RepasseNovoLotes servico(qint64 cli = 1) { return RepasseNovoLotes(*conn, cli); }
    // The content is 10 bytes long, which the receipts test expects as the size. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void comprovante(const char *nome = "recibo.pdf") { ASSERT_EQ(servico().anexa(kLote, nome, "%PDF-1.4 x"), std::nullopt); }
    // Joins all payables of the lot into one string, so comparing it whole also proves that there
    // is just one: a second would follow after a comma. With none the result is NULL and reads as
    // "". The tests pick fields by position: 0 status, 1 value, 2 supplier, 3 description, 4
    // observation, 5 due date, 6 payment date.
    static QString pagavelDoLote()
    {
        return valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('#', pag_Status, ROUND(pag_ValorPago, 2), "
                                    "pag_Fornecedor, pag_Descricao, pag_Observacao, DATE(pag_DataVencimento), "
                                    "DATE(pag_DataPagamento))) FROM pagamentos WHERE pag_OrigemInfo = 'R40' AND "
                                    "pag_OrigemID = %1")
                         .arg(kLote))
            .toString();
    }
    // Pays 1500 for a lot worth 1000, so the tests can tell the amount entered from the amount
    // due.
    static RepasseNovoLotes::Pagamento pix()
    {
        return {kLote, "P", "ref 1", QDate(2025, 3, 25), Dinheiro::deReais(1500)};
    }

    FixedClock relogio{QDateTime(QDate(2025, 3, 20), QTime(10, 0))};
    std::unique_ptr<DbConnection> conn;
};

// Follows one lot through refusal, payment, reopening and a second payment, checking the lot, its
// log and its payable at each step.
TEST_F(RepassePagamentoNovoTest, PayingNeedsAReceiptThenWritesTheLotAndItsOnePayable)
{
    const QString log = logLote(kLote);
    EXPECT_EQ(servico().paga(pix()), kMsgSemComprovante);
    EXPECT_EQ(situacaoLote(kLote), "F");
    // A refused payment must leave no trace, so the log is compared with its text from before the
    // attempt.
    EXPECT_EQ(logLote(kLote), log);

    comprovante();
    EXPECT_TRUE(logLote(kLote).startsWith("20/03/2025 10:00:00 - " + Session.LoginPor
                                          + " - Incluiu um arquivo. recibo.pdf\r\n"));
    // The receipt is already there, so the clinic number is the only reason left for this refusal.
    EXPECT_EQ(servico(2).paga(pix()), RepasseNovo::kMsgLoteAlterado) << "another clinic's desk";
    EXPECT_EQ(servico().paga(pix()), std::nullopt);
    EXPECT_EQ(situacaoLote(kLote), "P");
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', FormaPgt, FormaPgtDetalhes, DATE(DataPagamento), "
                                   "ROUND(VrTotalPago, 2)) FROM vestrel35_guias.loterepassenovo WHERE IdLote = %1")
                        .arg(kLote))
                  .toString(),
              "P|ref 1|2025-03-25|1500.00");
    // New log entries go on top, so the first line is the latest action.
    EXPECT_TRUE(logLote(kLote).section("\r\n", 0, 0).endsWith(" - Informou o pagamento para este lote. "));
    // The date given for the payment becomes the due date, 25 March, while the payment date is the
    // clock's day, 20 March.
    EXPECT_EQ(pagavelDoLote(), "P#1500.00#" + kNome + "#Repasse: " + kNome + " | ref 1#Pix#2025-03-25#2025-03-20");
    // The lot is no longer "F", so the same request now meets the answer for a lot changed
    // elsewhere, and no second payable is made.
    EXPECT_EQ(servico().paga(pix()), RepasseNovo::kMsgLoteAlterado) << "paid twice";

    // reopened, released and paid again: a new payable in place of the deleted one
    ASSERT_EQ(servico().reabre(kMed, kLote), std::nullopt);
    EXPECT_EQ(pagavelDoLote(), "");
    // Sets the state straight in the table, because only the second payment matters here. No
    // receipt is attached again: the first one survives the reopening and still counts.
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'F' WHERE IdLote = %1").arg(kLote));
    // The service accepts a value of zero; asking the user about it is left to the dialog.
    EXPECT_EQ(servico().paga({kLote, "O", QString(200, 'x'), QDate(2025, 3, 26), Dinheiro()}), std::nullopt);
    EXPECT_EQ(pagavelDoLote().section('#', 4, 4), QString(150, 'x'));
    EXPECT_EQ(valor(QStringLiteral("SELECT FormaPgtDetalhes FROM vestrel35_guias.loterepassenovo WHERE IdLote = %1")
                        .arg(kLote))
                  .toString(),
              QString(200, 'x'))
        << "the lot keeps the whole text";
}

// Each desk has its own connection and tries to pay at the same moment. Exactly one may find the
// lot still released; the others must see it as changed, not fail with a database error.
TEST_F(RepassePagamentoNovoTest, EightDesksPayingOneLotMakeOnePayable)
{
    // Without a receipt all eight would be refused for that reason and the race would never be
    // reached.
    comprovante();
    // One slot per thread, so no two threads write to the same place. A slot starts out equal to
    // nullopt, which also means "paid", so a thread that broke off would be counted as a payment;
    // the errors are checked first for that reason.
    QList<RepasseNovoLotes::Resultado> r(8);
    const auto erros = onThreads(8, [&](int i, DbConnection &c) { r[i] = RepasseNovoLotes(c, 1).paga(pix()); });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(r.count(std::nullopt), 1);
    EXPECT_EQ(r.count(RepasseNovo::kMsgLoteAlterado), 7);
    // The answers alone could hide a double write, so the payables and the log entries are counted
    // as well.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM pagamentos WHERE pag_OrigemInfo = 'R40' AND pag_OrigemID = %1")
                         .arg(kLote)),
              1);
    EXPECT_EQ(logLote(kLote).count("Informou o pagamento"), 1);
}

// The right to remove depends on both the dialog asking and the state: the receipts dialog may
// remove while the lot is open, the payment dialog while it is released, and neither once it is
// paid.
TEST_F(RepassePagamentoNovoTest, ReceiptsAreRemovedOnlyInTheirDialogsStates)
{
    comprovante("a.pdf");
    comprovante("b.pdf");
    const auto lista = servico().comprovantes(kLote);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].funcionario, Session.LoginPor);
    EXPECT_EQ(lista[0].tipo, ".pdf");
    EXPECT_EQ(lista[0].tamanho, "10");
    // Another clinic gets an empty list, not an error.
    EXPECT_EQ(servico(2).comprovantes(kLote).size(), 0);
    EXPECT_EQ(servico().anexa(kLote, "grande.pdf", QByteArray(257024, 'x')), kMsgTamanho);

    using R = RepasseNovoLotes::Remocao;
    // The four refusals come first and the two removals last. The two receipts therefore last
    // through the whole table, going 2, 2, 2, 2, 1, 0, and each pass finds at least one to try.
    const struct
    {
        const char *situacao;
        R quem;
        bool remove;
    } casos[] = {{"F", R::Comprovantes, false}, {"P", R::Comprovantes, false}, {"P", R::Pagamento, false},
                 {"A", R::Pagamento, false},    {"A", R::Comprovantes, true},  {"F", R::Pagamento, true}};
    for (const auto &c : casos) {
        sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = '%1' WHERE IdLote = %2")
                .arg(QLatin1String(c.situacao))
                .arg(kLote));
        const auto atual = servico().comprovantes(kLote);
        ASSERT_FALSE(atual.isEmpty());
        const auto r = servico().removeComprovante(kLote, atual[0].id, c.quem);
        // A value in the result is the refusal message, so it must be present exactly when nothing
        // is removed. The count on the next line confirms it against the table.
        EXPECT_EQ(r.has_value(), !c.remove) << c.situacao;
        EXPECT_EQ(servico().comprovantes(kLote).size(), atual.size() - (c.remove ? 1 : 0)) << c.situacao;
    }
    // Each removal takes the first of the list and b.pdf goes last, which also shows that the list
    // keeps the order of attaching.
    EXPECT_TRUE(logLote(kLote).section("\r\n", 0, 0).endsWith(" - Removeu o arquivo. b.pdf"));
}

// The payables browser knows nothing of lots; it asks the guard registered for the origin "R40",
// which looks up the lot's state. The payable keeps status "A" for both attempts, so only the
// lot's change from "P" to "A" explains the different answers.
TEST_F(RepassePagamentoNovoTest, APaidLotKeepsItsPayableInTheBrowser)
{
    RepasseNovoLotes::registraGuardaPagamentos();
    // The guard is registered for the whole program, not for one object. The destructor takes it
    // out however the test ends, so later tests don't meet it.
    struct Limpa
    {
        ~Limpa() { ContasGravacao::removeGuardaRemocao(QStringLiteral("R40")); }
    } limpa;
    pagamentoR40(966501, kLote);
    sql("UPDATE pagamentos SET pag_Status = 'A' WHERE pag_Codigo = 966501");
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'P' WHERE IdLote = %1").arg(kLote));
    ContasGravacao contas(*conn, 1);
    EXPECT_EQ(contas.removePagamento(966501), std::optional<QString>(Repasse::kMsgLotePago));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo = 966501"), 1);
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'A' WHERE IdLote = %1").arg(kLote));
    EXPECT_EQ(contas.removePagamento(966501), std::nullopt);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo = 966501"), 0);
}

// Shows that the lot and its payable are written together or not at all: the connection is killed
// while the payable is being inserted.
TEST_F(RepassePagamentoNovoTest, APaymentCutBeforeItsPayableLeavesTheLotReleased)
{
    comprovante();
    // The trigger takes a named lock and then sleeps, holding the payment at the insert. The
    // lock's holder tells ConnectionKiller which connection to cut, so the cut does not depend on
    // timing.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_repasse_pag_dorme BEFORE INSERT ON vestrel35_clientes.pagamentos FOR "
        "EACH ROW SET @tst = GET_LOCK('tst_repasse_pago', 0) + SLEEP(30)"));
    // Left in place, the trigger would make every later insert into pagamentos sleep for 30
    // seconds.
    struct Limpa
    {
        ~Limpa() { TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_repasse_pag_dorme")); }
    } limpa;
    QString erro;
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_repasse_pago"), [&] {
        // The payment runs on a connection of its own, since that one is killed; the state is read
        // afterwards through others.
        auto c = makeTestConnection();
        try {
            const auto r = RepasseNovoLotes(*c, 1).paga(pix());
            // A refusal and an exception both end up in erro. It stays empty only if the payment
            // claims to have succeeded, or if it was never tried, which morto rules out.
            erro = r ? *r : QString();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    EXPECT_TRUE(morto) << "the payment never reached the cut";
    EXPECT_FALSE(erro.isEmpty()) << "the cut payment was reported as done";
    // The state is back to "F" with no payable, so the desk can simply pay again.
    EXPECT_EQ(situacaoLote(kLote), "F");
    EXPECT_EQ(pagavelDoLote(), "");
}

// ---- the dialogs, from the lot editor ----

class RepassePagamentoNovoFormTest : public RepassePagamentoNovoTest
{
protected:
    // Adds to the lot what the windows need: the forms that the editor opens by name, a temporary
    // base folder, and a desktop that records the files it is told to open instead of launching
    // them.
    void SetUp() override
    {
        RepassePagamentoNovoTest::SetUp();
        FormRegistry::add(Aberturas::kPagamentoRepassev400, frmPagamentoRepassev400::PagamentoRepassev400);
        FormRegistry::add(Aberturas::kRepasseComprovantesv400, frmRepasseComprovantesv400::RepasseComprovantesv400);
        FormRegistry::add(Aberturas::kImpressaoFinanceira, frmImpressaoFinanceira::ImpressaoFinanceira);
        qputenv("VESTREL_BASE_DIR", pasta.path().toUtf8());
        Desktop::setService(&desktop);
    }
    void TearDown() override
    {
        // The desktop service points at a member of this fixture, so it has to be detached before
        // the fixture is destroyed. The forms and the variable are global too and would otherwise
        // carry over into later tests.
        Desktop::setService(nullptr);
        qunsetenv("VESTREL_BASE_DIR");
        for (const auto &j : {Aberturas::kPagamentoRepassev400.nome, Aberturas::kRepasseComprovantesv400.nome,
                              Aberturas::kImpressaoFinanceira.nome})
            FormRegistry::remove(j);
    }
    // Writes a file of an exact size, which lets the tests stand on either side of the receipt
    // limit. The file is closed when the function returns, before a dialog reads it.
    QString arquivo(const char *nome, qint64 bytes)
    {
        const QString p = pasta.filePath(QString::fromLatin1(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'p'));
        return p;
    }

    QTemporaryDir pasta;
    RecordedDesktop desktop;
    ScriptedDialogs dialogs;
};

// Goes through the dialog's refusals in the order in which it checks: form, description, zero
// value, receipt. Each answer has to be queued before the click that raises its message, because
// the click doesn't return until the message is closed.
TEST_F(RepassePagamentoNovoFormTest, PagarRefusesThenPaysAndTheLotIsSelectedAgain)
{
    TLoteRepassev400 editor({.pMedID = kMed});
    editor.show();
    FormDriver de(&editor);
    // This is registered before the editor's button is clicked: the dialog is modal, so all these
    // steps run inside that click.
    dialogs.onModal("TPagamentoRepassev400", [&](QWidget *w) {
        auto *x = static_cast<TPagamentoRepassev400 *>(w);
        FormDriver d(x);
        // The label shows the amount due with its currency and thousands point, while the edit box
        // starts with the same amount in plain form, ready to be changed.
        EXPECT_EQ(d.text("lbValorDevido"), "R$ 1.000,00");
        EXPECT_EQ(x->editVrTotal->text(), "1000,00");
        dialogs.answerMessageBox(Dialogs::Ok, kMsgSemForma);
        d.click("btnPagar");
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL CLÍNICA"));
        FormDriver::click(x->formas[4]);
        dialogs.answerMessageBox(Dialogs::Ok, kMsgOutrasSemDescricao);
        d.click("btnPagar");
        FormDriver::click(x->formas[3]);
        // A zero value is a question, not a refusal. Answering No returns to the dialog with
        // nothing paid.
        d.replace("editVrTotal", "0");
        dialogs.answerMessageBox(Dialogs::No, kMsgValorZerado);
        d.click("btnPagar");
        d.replace("editVrTotal", "1500");
        dialogs.answerMessageBox(Dialogs::Ok, kMsgSemComprovante);
        d.click("btnPagar");
        EXPECT_EQ(situacaoLote(kLote), "F");
        // a receipt, then paid
        dialogs.answerOpenFiles({arquivo("pix.pdf", 100)});
        d.click("btnIncluir");
        d.type("editDescricao", "ref 1");
        d.click("btnPagar");
    });
    de.click("btnPagar");
    EXPECT_EQ(situacaoLote(kLote), "P");
    // The payable carries the 1500 typed in, not the 1000 due, and the form chosen with the button
    // reads as "Pix".
    EXPECT_EQ(pagavelDoLote().section('#', 0, 4), "P#1500.00#" + kNome + "#Repasse: " + kNome + " | ref 1#Pix");
    // The editor reloads after the payment, and the user must still be on the same lot, now shown
    // as paid.
    EXPECT_EQ(editor.lkpLote->currentData().toLongLong(), kLote);
    EXPECT_EQ(de.text("lbSituacao"), "Pago");
}

// The lot is changed directly in the table while the dialog stays open, which stands for another
// desk working on it.
TEST_F(RepassePagamentoNovoFormTest, ReceiptsAreAddedOpenedAndRemovedAsTheLotAllows)
{
    // The receipts dialog allows removal only for an open lot, so the released lot from SetUp is
    // opened first.
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'A' WHERE IdLote = %1").arg(kLote));
    TRepasseComprovantesv400 d1({.pLoteIDPagComp = kLote, .lbNomeMedico = kNome});
    d1.show();
    FormDriver d(&d1);
    EXPECT_TRUE(d1.anexos->btnRemover->isEnabled());
    // a file that cannot be read among the chosen ones: none is stored
    dialogs.answerOpenFiles({arquivo("um.pdf", 10), pasta.filePath("sumiu.pdf")});
    dialogs.acceptMessage(kMsgEmUso);
    d.click("btnIncluir");
    // um.pdf is readable and yet not stored: all the chosen files are read before the first is
    // saved.
    EXPECT_EQ(servico().comprovantes(kLote).size(), 0);
    // three files, the second too large: the first only
    dialogs.answerOpenFiles({arquivo("um.pdf", 257023), arquivo("dois.pdf", 257024), arquivo("tres.pdf", 10)});
    dialogs.answerMessageBox(Dialogs::Ok, kMsgTamanho);
    d.click("btnIncluir");
    auto lista = servico().comprovantes(kLote);
    // Size is handled differently from reading: the files before the large one stay, and those
    // after it are dropped even if small, as tres.pdf is.
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].nome, "um.pdf");
    EXPECT_EQ(lista[0].tamanho, "257023");

    // opened under its own name in the user's folder of the day, whatever the stored name says
    sql(QStringLiteral("UPDATE vestrel35_arquivo.arquivamento SET ArqNome = '../x.pdf' WHERE ArqID = %1").arg(lista[0].id));
    // Reloads the list so that the row picked next carries the changed name.
    d1.anexos->carrega();
    d.pickRow("gdAnexos", 0);
    d.click("btnAbrir");
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString aberto = desktop.opened[0].toLocalFile();
    EXPECT_EQ(aberto, myProcs::AbreDirXML(Session.LoginPor).caminho() + "x.pdf");
    // The size of the file on disk shows that the whole stored content was written before the
    // desktop was asked to open it.
    EXPECT_EQ(QFile(aberto).size(), 257023);
    // no folder to write into: nothing written, the user told
    const QString login = Session.LoginPor;
    // A slash in the login keeps the user's folder from being available. The real login is put
    // back right after the click, since the checks and log entries that follow depend on it.
    Session.LoginPor = QStringLiteral("a/b");
    dialogs.answerMessageBox(Dialogs::Ok, msgSemPasta(QString(), Session.LoginPor));
    d.click("btnAbrir");
    Session.LoginPor = login;
    EXPECT_EQ(desktop.opened.size(), 1);

    // removing asks first (No preselected); the lot paid meanwhile keeps its receipt
    dialogs.answerMessageBox(Dialogs::No, kMsgRemover);
    d.click("btnRemover");
    EXPECT_EQ(dialogs.shown().last().caption, kCaptionComprovantes);
    EXPECT_EQ(dialogs.shown().last().defaultButton, Dialogs::No);
    // The dialog still believes the lot is open and leaves its button on, so it is the service's
    // own check of the state that saves the receipt.
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'P' WHERE IdLote = %1").arg(kLote));
    dialogs.answerMessageBox(Dialogs::Yes, kMsgRemover);
    dialogs.answerMessageBox(Dialogs::Ok, RepasseNovo::kMsgLoteAlterado);
    d.click("btnRemover");
    EXPECT_EQ(servico().comprovantes(kLote).size(), 1);
    TRepasseComprovantesv400 d2({.pLoteIDPagComp = kLote});
    // A dialog created after the payment reads the new state and starts with the button off.
    EXPECT_FALSE(d2.anexos->btnRemover->isEnabled());
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'A' WHERE IdLote = %1").arg(kLote));
    // The row is picked again because the removal acts on the selected receipt.
    d.pickRow("gdAnexos", 0);
    dialogs.answerMessageBox(Dialogs::Yes, kMsgRemover);
    d.click("btnRemover");
    EXPECT_EQ(servico().comprovantes(kLote).size(), 0);
}

// Exports the print to a PDF and looks for its texts there, so what is checked is the finished
// page and not the values passed to it.
TEST_F(RepassePagamentoNovoFormTest, TheLotPrintShowsLinesExtrasAndTheEditorsTexts)
{
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'A' WHERE IdLote = %1").arg(kLote));
    extra(966401, kLote, "00", -100);
    TLoteRepassev400 editor({.pMedID = kMed});
    editor.show();
    FormDriver de(&editor);
    const QString pdf = pasta.filePath("lote.pdf");
    // The file name is queued first, because the export asks for it while the preview is still
    // open.
    dialogs.answerSaveFile(pdf);
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    de.click("btnImprimirLote");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    // The totals are read from the editor's own labels, so print and screen are held to the same
    // figures. The paid total is R$ 0,00 because this lot has not been paid.
    for (const QString &e : {QStringLiteral("Imposto"), QStringLiteral("Aplicado"), QStringLiteral("Valor Total - Filme e UCO:"),
                             de.text("lbTotalRece"), de.text("lbValoresExtras"), de.text("lbValorFinal"),
                             QStringLiteral("Valor Total Pago: R$ 0,00"), QStringLiteral("Repasse: Dra. Clara Repasse")})
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Valor Total Recebido:")));
    // The line's composed texts outlive their parts.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data Execução: \\d\\d/\\d\\d/\\d{4}"))));
    // Requires a character after the label, so a line printed with its caption but no value fails.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Vr Final: \\S"))));
}

} // namespace

} // namespace RepassePagamentoNovoCasos
