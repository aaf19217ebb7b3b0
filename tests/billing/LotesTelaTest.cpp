// The older lot screen driven offscreen as a user does (dialogs answered by script, the desktop
// and the guide editors replaced by doubles), its button table and modes, the portal's address
// rule, and the billing-site window with its copy label on the test clock.
#include "LotesAntigosFixture.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiasEditores.h"
#include "JanelaSubstituta.h"
#include "RecordedDesktop.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestClock.h"
#include "TestSession.h"
#include "frmDadosFaturamento.h"
#include "frmLotes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace LotesTelaCasos {

using namespace LotesAntigosFixture;
using LoteAntigo::Botoes;
using LoteAntigo::EstadoTela;
using LoteAntigo::Modo;

namespace {

// --- rules without the screen ---

TEST(LotesBotoes, TheButtonTableAndTheModesFollowListRowCountRightsAndMode)
{
    struct Caso
    {
        const char *oque;
        // The rows below fill this in order: whether the list is empty, whether the lot row is in
        // edit, the number of guides in the lot, the right "S" or "N", and the mode.
        EstadoTela estado;
        Botoes esperado;
    };
    // Builds the expected table from five flags. The XML button and the two cover buttons share
    // the last flag, so a row cannot expect them to differ; fields not set here keep the defaults
    // of Botoes.
    auto b = [](bool gerar, bool alterar, bool desfazer, bool apagar, bool xml) {
        Botoes x;
        x.gerarLote = gerar;
        x.alterar = alterar;
        x.desfazer = desfazer;
        x.apagar = apagar;
        x.gerarXml = x.capaSimples = x.capaCompleta = xml;
        return x;
    };
    // Filling swaps the enabled halves of the screen: operator, origin and lot list are locked so
    // the lot being filled cannot change, while both guide lists open.
    auto preenche = [](Botoes x) {
        x.convenio = x.origem = x.lotes = false;
        x.guiasLivres = x.guiasDoLote = true;
        return x;
    };
    // Restricted rights change visibility and leave the enabled flags alone: the restricted empty
    // list still expects gerarLote to be true although its button is hidden.
    auto restrito = [](Botoes x) {
        x.gerarLoteVisivel = x.alterarVisivel = false;
        return x;
    };
    // Neighbouring rows differ in as little as possible. Going from 0 to 3 guides turns off
    // nothing but apagar, and a row in edit leaves desfazer as the one action still enabled.
    const Caso casos[] = {
        {"empty list", {true, false, 0, "S", Modo::Consulta}, b(true, false, false, false, false)},
        {"a lot without guides", {false, false, 0, "S", Modo::Consulta}, b(true, true, true, true, true)},
        {"a lot with guides", {false, false, 3, "S", Modo::Consulta}, b(true, true, true, false, true)},
        {"a lot in edit", {false, true, 0, "S", Modo::Preenchimento}, preenche(b(false, false, true, false, false))},
        {"filling a new lot", {false, false, 0, "S", Modo::Preenchimento}, preenche(b(true, true, true, true, true))},
        {"restricted rights", {false, false, 1, "N", Modo::Consulta}, restrito(b(true, true, true, false, true))},
        {"restricted, empty", {true, false, 0, "N", Modo::Consulta}, restrito(b(true, false, false, false, false))},
    };
    // The case name is streamed into the failure because the comparison covers the whole table of
    // flags and would not say which row broke.
    for (const Caso &c : casos)
        EXPECT_EQ(LoteAntigo::botoes(c.estado), c.esperado) << c.oque;
}

TEST(LotesPortal, OnlyWebAddressesOpenAndAnAddressWithoutSchemeGetsHttp)
{
    using T = LoteAntigo::Portal::Tipo;
    struct Caso
    {
        QString site;
        T tipo;
        QString url;
    };
    const Caso casos[] = {
        {QStringLiteral("https://portal.x.com.br/fat"), T::Abrir, QStringLiteral("https://portal.x.com.br/fat")},
        {QStringLiteral("http://portal.x.com.br"), T::Abrir, QStringLiteral("http://portal.x.com.br")},
        {QStringLiteral("HTTPS://Portal.X.com.br"), T::Abrir, QStringLiteral("https://portal.x.com.br")},
        {QStringLiteral("www.x.com.br"), T::Abrir, QStringLiteral("http://www.x.com.br")},
        {QStringLiteral(" www.x.com.br:8080/tiss "), T::Abrir, QStringLiteral("http://www.x.com.br:8080/tiss")},
        {QString(), T::Vazio, {}},
        {QStringLiteral("   "), T::Vazio, {}},
        {QStringLiteral("file:///etc/passwd"), T::Invalido, {}},
        {QStringLiteral("javascript:alert(1)"), T::Invalido, {}},
        {QStringLiteral("C:\\x.exe"), T::Invalido, {}},
        {QStringLiteral("/usr/bin/xterm"), T::Invalido, {}},
        {QStringLiteral("ftp://x.com.br"), T::Invalido, {}},
        {QStringLiteral("https://"), T::Invalido, {}},
    };
    for (const Caso &c : casos) {
        const LoteAntigo::Portal p = LoteAntigo::portal(c.site);
        EXPECT_EQ(p.tipo, c.tipo) << c.site.toStdString();
        // The address is compared for Abrir alone; the empty url in the other rows is a filler and
        // is not checked.
        if (c.tipo == T::Abrir) {
            EXPECT_EQ(p.url.toString(), c.url) << c.site.toStdString();
        }
    }
}

// --- the screen ---

class LotesTelaTest : public ::testing::Test
{
protected:
    // Each test starts from emptied tables and a logged-in user with full rights. A test that
    // needs restricted rights sets LiberadAcessoT to "N" itself before it builds the screen.
    void SetUp() override
    {
        limpa();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        Session.LiberadAcessoT = QStringLiteral("S");
    }
    // Undoes what outlives a test: triggers stay in the database and editors stay in the form
    // registry. IF EXISTS lets it run when no trigger was made, and the failure table also calls
    // it directly between its cases.
    void TearDown() override
    {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_lote_recusa_ins; "
                                                "DROP TRIGGER IF EXISTS vestrel35_clientes.tst_lote_recusa_upd; "
                                                "DROP TRIGGER IF EXISTS vestrel35_clientes.tst_lote_recusa_del"));
        for (const QString &n : {Aberturas::kConsulta3x.nome, Aberturas::kSADT3x.nome, Aberturas::kHonorario3x.nome})
            FormRegistry::remove(n);
    }

    // The caller owns the screen, and it goes when the test or loop pass ends. It is really shown
    // because isVisible() on a child is false while its window is hidden.
    std::unique_ptr<TLotes> abre()
    {
        auto f = std::make_unique<TLotes>();
        f->show();
        return f;
    }
    // Chooses origin and operator as a user would. The origin is checked first so that the
    // operator's activation already finds it. The function must stay void because ASSERT_GE
    // returns from it, and that return leaves this helper, not the calling test.
    static void escolhe(TLotes &f, qint64 op, Origem origem)
    {
        // The enum value is the index, so the radio buttons in origens must keep the order of
        // Origem.
        f.origens[static_cast<int>(origem)]->setChecked(true);
        const int i = f.lkpConvenio->findData(op);
        ASSERT_GE(i, 0);
        f.lkpConvenio->setCurrentIndex(i);
        // Changing the index from code does not emit activated, which Qt keeps for user choices,
        // so it is sent by hand. This also means that choosing the same operator again still
        // signals the screen, which later tests use to have a newly added lot listed.
        Q_EMIT f.lkpConvenio->activated(i);
    }
    // Makes the server refuse one kind of statement on the lot header. The trigger name takes the
    // first three letters in lower case, so "INSERT" gives tst_lote_recusa_ins; TearDown drops
    // exactly the ins, upd and del names, so the two must change together.
    static void recusa(const char *quando)
    {
        const QString nome = QStringLiteral("tst_lote_recusa_%1").arg(QString::fromLatin1(quando).left(3).toLower());
        TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.%1 BEFORE %2 ON "
                                                "vestrel35_clientes.lotes_cabecalho FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                                "SET MESSAGE_TEXT = 'recusado pelo teste'")
                                     .arg(nome, QString::fromLatin1(quando)));
    }
    // Counts the whole table, across operators, origins and branches, so a lot written in the
    // wrong place would show too.
    static int lotes() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.lotes_cabecalho")).toInt(); }
    // A grid that has not been given a model yet counts as zero rows.
    static int linhas(QTableView *g) { return g->model() ? g->model()->rowCount() : 0; }
};

TEST_F(LotesTelaTest, FailuresShowTheirMessageWithCaptionAndIconAndWriteNothing)
{
    struct Caso
    {
        const char *oque;
        // prepara runs before the screen is built and acao after it, so rows and triggers are in
        // place when the screen first reads.
        std::function<void()> prepara;
        std::function<void(TLotes &, ScriptedDialogs &)> acao;
        QString mensagem, titulo;
        Dialogs::Icon icone;
        int lotesDepois;
    };
    // The first case expects its caption in mixed case and the others in capitals. The comparison
    // is case-sensitive, so the difference is part of what is checked.
    const Caso casos[] = {
        {"creating without operator", [] {}, [](TLotes &f, ScriptedDialogs &) { f.btnIncluir->click(); },
         QStringLiteral("Selecione um convênio primeiro."), QStringLiteral("Vestrel Dizezuri"), Dialogs::Icon::Error, 0},
        {"creating without free guides", [] {},
         [](TLotes &f, ScriptedDialogs &) {
             // An operator is chosen but no guide was prepared, so creation gets past the operator
             // check and stops at the empty list of free guides.
             escolhe(f, kOperadora, Origem::Consulta);
             f.btnIncluir->click();
         },
         QStringLiteral("Nenhum registro encontrado."), QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Information, 0},
        {"creation refused by the server",
         [] {
             // Without a free guide this case would end at the "Nenhum registro encontrado."
             // message of the case before and would not reach the refused INSERT.
             guia({});
             recusa("INSERT");
         },
         [](TLotes &f, ScriptedDialogs &) {
             escolhe(f, kOperadora, Origem::Consulta);
             f.btnIncluir->click();
             EXPECT_EQ(f.modo(), Modo::Consulta) << "a failed creation entered filling mode";
         },
         QStringLiteral("Falha ao criar lotes, tente novamente."), QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Error,
         0},
        {"deletion refused by the server",
         [] {
             lote(Origem::Consulta);
             recusa("DELETE");
         },
         [](TLotes &f, ScriptedDialogs &d) {
             escolhe(f, kOperadora, Origem::Consulta);
             // The question comes up before the failure message, though the loop has already
             // scripted the answer to the failure. Each answer carries the text of the box it is
             // meant for.
             d.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja apagar este lote?"));
             f.btnApaga->click();
             EXPECT_EQ(linhas(f.dbLotes), 1) << "the list was not read again";
         },
         QStringLiteral("Falha ao remover."), QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Error, 1},
        {"protocol refused by the server",
         [] {
             // The lot is made before the trigger exists, so nothing done while preparing it can
             // be refused.
             lote(Origem::Consulta);
             recusa("UPDATE");
         },
         [](TLotes &f, ScriptedDialogs &d) {
             escolhe(f, kOperadora, Origem::Consulta);
             d.answerInput(QStringLiteral("PR-9"), QStringLiteral("Informe o protocolo."));
             f.Label3Click();
         },
         QStringLiteral("Falha ao alterar lote."), QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Error, 1},
        {"search without a lot", [] { lote(Origem::SADT); },
         [](TLotes &f, ScriptedDialogs &) {
             // The lot exists but belongs to SADT while the screen shows Consulta, so its number
             // must not be found.
             escolhe(f, kOperadora, Origem::Consulta);
             FormDriver::typeInto(f.editPEsq, QString::number(scalar(QStringLiteral(
                                                                  "SELECT MAX(Lot_Cod) FROM vestrel35_clientes.lotes_cabecalho"))
                                                                  .toLongLong()));
             f.btnlocalizaProtocolo->click();
         },
         QStringLiteral("Nenhum lote encontrado com este número para este convênio e tipo de guia."),
         QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Information, 1},
        {"search beyond 64 bits", [] { lote(Origem::Consulta); },
         [](TLotes &f, ScriptedDialogs &) {
             escolhe(f, kOperadora, Origem::Consulta);
             // The largest signed 64-bit number is 9223372036854775807, which has 19 digits. A
             // longer number must end in the ordinary "not found" answer and not be turned into
             // some other code.
             FormDriver::typeInto(f.editPEsq, QStringLiteral("99999999999999999999999"));
             f.btnlocalizaProtocolo->click();
         },
         QStringLiteral("Nenhum lote encontrado com este número para este convênio e tipo de guia."),
         QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Information, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        // Triggers of the previous case must go first: the one refusing INSERT would otherwise
        // also refuse the lot that the next case prepares.
        TearDown();
        limpa();
        c.prepara();
        // Snapshot of the prepared lot. With no lot MAX is NULL, which converts to 0 and gives an
        // empty record, and the comparison at the end of the loop is then skipped.
        const QSqlRecord antes = loteLido(scalar(QStringLiteral("SELECT MAX(Lot_Cod) FROM vestrel35_clientes.lotes_cabecalho")).toLongLong());
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        auto f = abre();
        c.acao(*f, dialogs);
        // The pointer is null when no message box was shown, so it is asserted before use.
        const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, c.mensagem);
        EXPECT_EQ(m->caption, c.titulo);
        EXPECT_EQ(m->icon, c.icone);
        EXPECT_EQ(lotes(), c.lotesDepois);
        if (!antes.isEmpty()) {
            // Compares the whole record, so a refused action that had changed some other column of
            // the lot would fail as well.
            EXPECT_EQ(loteLido(antes.value("Lot_Cod").toLongLong()), antes);
        }
    }
}

TEST_F(LotesTelaTest, ANewLotIsListedFirstEmptyAndOpenAndTheScreenFillsIt)
{
    // An older lot has to exist, or finding the new one in row 0 would prove nothing about the
    // order.
    const qint64 antigo = lote(Origem::Consulta);
    Guia g;
    // The two totals, 100.00 and 50.50, add up to the "R$ 150,50" expected once both guides are in
    // the lot.
    g.total = 100.0;
    const qint64 primeira = guia(g);
    g.total = 50.5;
    const qint64 segunda = guia(g);
    ScriptedDialogs dialogs;
    auto f = abre();
    EXPECT_EQ(f->modo(), Modo::Consulta);
    escolhe(*f, kOperadora, Origem::Consulta);
    EXPECT_EQ(linhas(f->dbGuias), 2);
    f->btnIncluir->click();

    // The highest code is the lot just created; the check against the older code stops the test if
    // the click created none.
    const qint64 novo = scalar(QStringLiteral("SELECT MAX(Lot_Cod) FROM vestrel35_clientes.lotes_cabecalho")).toLongLong();
    ASSERT_NE(novo, antigo);
    const QSqlRecord l = loteLido(novo);
    EXPECT_EQ(l.value("Lot_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(l.value("Lot_VersaoXML").toString(), QStringLiteral("3"));
    EXPECT_EQ(l.value("Lot_Tipo").toString(), QStringLiteral("C"));
    EXPECT_EQ(f->lbLotCod->text(), QString::number(novo));
    EXPECT_EQ(f->lbQtdeGuias->text(), QStringLiteral("0"));
    EXPECT_EQ(f->lbValorTotal->text(), QStringLiteral("R$ 0,00"));
    // Row 0 must be current although the older lot is also listed, because the labels and the
    // guide actions below work on the current lot.
    EXPECT_EQ(f->dbLotes->currentIndex().row(), 0);
    EXPECT_EQ(f->modo(), Modo::Preenchimento);
    EXPECT_TRUE(f->dbGuias->isEnabled());
    EXPECT_FALSE(f->dbLotes->isEnabled());
    EXPECT_FALSE(f->lkpConvenio->isEnabled());
    EXPECT_EQ(linhas(f->dbGuiaPEsq), 0);

    // the context menus move guides while count and total follow
    FormDriver::pickRow(f->dbGuias, 0);
    // The first action moves the picked guide and the second moves what is left, so both ways of
    // linking are covered and the count ends at 2.
    f->IncluirGuiaaoLote1->trigger();
    f->Incluirtodasasguiaslistadasaolote1->trigger();
    EXPECT_EQ(vinculo(Origem::Consulta, primeira).toLongLong(), novo);
    EXPECT_EQ(vinculo(Origem::Consulta, segunda).toLongLong(), novo);
    EXPECT_EQ(f->lbQtdeGuias->text(), QStringLiteral("2"));
    EXPECT_EQ(f->lbValorTotal->text(), QStringLiteral("R$ 150,50"));
    EXPECT_EQ(linhas(f->dbGuias), 0);
    EXPECT_EQ(linhas(f->dbGuiaPEsq), 2);
    // A lot that holds guides cannot be deleted; the button comes back further down, when the lot
    // is empty again.
    EXPECT_FALSE(f->btnApaga->isEnabled());

    FormDriver::pickRow(f->dbGuiaPEsq, 0);
    f->Removerguiadolote1->trigger();
    EXPECT_EQ(f->lbQtdeGuias->text(), QStringLiteral("1"));
    EXPECT_EQ(linhas(f->dbGuias), 1);

    // "Remover todas" empties the lot: browse mode, the guides free again
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover todas as guias deste lote?"));
    f->Removertodasasguiasdolote1->trigger();
    EXPECT_EQ(f->modo(), Modo::Consulta);
    EXPECT_TRUE(f->lkpConvenio->isEnabled());
    EXPECT_EQ(linhas(f->dbGuias), 2);
    // The stored count and the guide's link are read from the database, since correct labels alone
    // would not show that the removal was saved.
    EXPECT_EQ(loteLido(novo).value("Lot_QtdeGuias").toInt(), 0);
    EXPECT_TRUE(vinculo(Origem::Consulta, primeira).isNull());
    EXPECT_TRUE(f->btnApaga->isEnabled());

    // and the empty lot can go
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja apagar este lote?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Lote excluído."));
    f->btnApaga->click();
    EXPECT_TRUE(loteLido(novo).isEmpty());
    EXPECT_EQ(linhas(f->dbLotes), 1);
}

TEST_F(LotesTelaTest, AnExportedLotIsNotReopenedForFilling)
{
    // Status "P" stands in for an exported lot; a lot fresh from the screen carries "A".
    exec(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_Status='P' WHERE Lot_Cod=?"),
         {lote(Origem::SADT)});
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, LoteAntigo::kMsgXmlGerado);
    auto f = abre();
    escolhe(*f, kOperadora, Origem::SADT);
    // The button stays enabled for an exported lot, so the refusal has to come from the click,
    // with its message, and not from the button table.
    ASSERT_TRUE(f->btnAlterar->isEnabled());
    f->btnAlterar->click();
    EXPECT_EQ(f->modo(), Modo::Consulta);
    EXPECT_FALSE(f->dbGuias->isEnabled());

    // an open lot is: only "Alterar Origem/Convênio" while its row is in edit
    lote(Origem::SADT);
    // Choosing the operator again lists the lot just added. The newest lot comes first, so the
    // click below acts on this open lot and not on the exported one.
    escolhe(*f, kOperadora, Origem::SADT);
    f->btnAlterar->click();
    EXPECT_EQ(f->modo(), Modo::Preenchimento);
    // The same expectation as the "a lot in edit" row of the button table, here checked on the
    // real buttons.
    for (QPushButton *b : {f->btnIncluir, f->btnAlterar, f->btnApaga, f->btnCriaXML, f->btnPrint, f->btncapaLotes})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->btnDesfazer->isEnabled());
    f->btnDesfazer->click();
    EXPECT_EQ(f->modo(), Modo::Consulta);
}

TEST_F(LotesTelaTest, RestrictedRightsHideCreatingAndAltering)
{
    lote(Origem::Consulta);
    // The right is lowered after SetUp granted it and before the screen is built, so the screen
    // sees "N" from the start.
    Session.LiberadAcessoT = QStringLiteral("N");
    ScriptedDialogs dialogs;
    auto f = abre();
    escolhe(*f, kOperadora, Origem::Consulta);
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents,
    // which isVisible() would mix in.
    EXPECT_TRUE(f->btnIncluir->isHidden());
    EXPECT_TRUE(f->btnAlterar->isHidden());
    for (QPushButton *b : {f->btnCriaXML, f->btnPrint, f->btncapaLotes, f->Button1}) {
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    // the export asks for the version of a 4.x operator
    f->btnCriaXML->click();
    EXPECT_TRUE(f->PanEscolheVersao->isVisible());
}

TEST_F(LotesTelaTest, SearchFindsTheLotOfTheOperatorAndOrigin)
{
    const qint64 procurado = lote(Origem::Consulta);
    // A second lot of the same operator and origin, so that a search leaving one row shows that
    // the list was really narrowed.
    lote(Origem::Consulta);
    lote(Origem::Consulta, QStringLiteral("A"), 2); // the branch's
    ScriptedDialogs dialogs;
    auto f = abre();
    escolhe(*f, kOperadora, Origem::Consulta);
    EXPECT_EQ(linhas(f->dbLotes), 2);
    FormDriver::typeInto(f->editPEsq, QString::number(procurado));
    f->btnlocalizaProtocolo->click();
    EXPECT_EQ(linhas(f->dbLotes), 1);
    EXPECT_EQ(f->lbLotCod->text(), QString::number(procurado));
    // the branch's lot is not found from the head office
    const qint64 filial = scalar(QStringLiteral("SELECT MAX(Lot_Cod) FROM vestrel35_clientes.lotes_cabecalho")).toLongLong();
    // The field still holds the first number and must contain nothing but the second one.
    f->editPEsq->clear();
    FormDriver::typeInto(f->editPEsq, QString::number(filial));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum lote encontrado"));
    f->btnlocalizaProtocolo->click();
    // A failed search leaves the list empty; it does not keep the lot found before.
    EXPECT_EQ(linhas(f->dbLotes), 0);
}

TEST_F(LotesTelaTest, ProtocolAndInvoiceAnswersReachTheLotAsTyped)
{
    const qint64 lot = lote(Origem::Consulta);
    ScriptedDialogs dialogs;
    auto f = abre();
    escolhe(*f, kOperadora, Origem::Consulta);
    struct Caso
    {
        bool protocolo;
        QString resposta;
        QVariant gravado;
        QString mensagem;
    };
    // The order matters, because each row starts from what the previous ones stored. Blanks around
    // a text are kept, while an answer of blanks alone leaves " PR 1 " in place. A protocol of 51
    // characters and an invoice number of 41 are refused with a message, and the stored value
    // stays.
    const Caso casos[] = {
        {true, QStringLiteral(" PR 1 "), QStringLiteral(" PR 1 "), {}},
        {true, QStringLiteral("    "), QStringLiteral(" PR 1 "), {}},
        {true, QString(51, QLatin1Char('9')), QStringLiteral(" PR 1 "), LoteAntigo::kMsgProtocoloLongo},
        {false, QStringLiteral("NF-10"), QStringLiteral("NF-10"), {}},
        {false, QString(41, QLatin1Char('9')), QStringLiteral("NF-10"), LoteAntigo::kMsgNotaLonga},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        dialogs.answerInput(c.resposta, c.protocolo ? QStringLiteral("Informe o protocolo.")
                                                    : QStringLiteral("Informe o número da nota fiscal."));
        if (!c.mensagem.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        // A real mouse click on the label, so the link between label and handler is tested too;
        // elsewhere Label3Click is called directly.
        QTest::mouseClick(c.protocolo ? f->Label3 : f->Label8, Qt::LeftButton);
        EXPECT_EQ(loteLido(lot).value(c.protocolo ? "LotProtocolo" : "LotNotaFiscal"), c.gravado);
    }
    EXPECT_EQ(f->lbProtocolo->text(), QStringLiteral(" PR 1 "));
    EXPECT_EQ(f->lbNotaFiscal->text(), QStringLiteral("NF-10"));
    // the box is prefilled with the stored value; cancelling writes nothing
    dialogs.cancelInput(QStringLiteral("Informe o protocolo."));
    f->Label3Click();
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Input)->caption, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_EQ(loteLido(lot).value("LotProtocolo").toString(), QStringLiteral(" PR 1 "));
}

TEST_F(LotesTelaTest, OpeningAGuideLoadsItOnlyForARegisteredEditor)
{
    Guia g;
    const qint64 codigo = guia(g);
    ScriptedDialogs dialogs;
    auto f = abre();
    escolhe(*f, kOperadora, Origem::Consulta);
    f->btnDesfazer->click();
    lote(Origem::Consulta);
    // Chosen again so that the new lot is listed; btnAlterar then enters filling mode, which
    // enables the list the guide is picked from.
    escolhe(*f, kOperadora, Origem::Consulta);
    f->btnAlterar->click();
    FormDriver::pickRow(f->dbGuias, 0);

    // no editor registered: the message, nothing loaded, the free list read again
    DmClinica->dsExibeDadosGuia->close();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Este recurso ainda não está disponível nesta versão."));
    f->ABrirGuiaSeleciionada1->trigger();
    EXPECT_FALSE(DmClinica->dsExibeDadosGuia->isOpen()) << "the guide was loaded for no editor";
    EXPECT_EQ(linhas(f->dbGuias), 1);

    // a registered editor: run with the guide's key; it opens a set of its own, so nothing of the
    // data module's is loaded or edited for it
    std::any recebida;
    JanelaSubstituta::registra(Aberturas::kConsulta3x, recebida);
    Dataset::State estado = Dataset::State::Inactive;
    dialogs.onModal(QStringLiteral("Substituta"), [&](QWidget *w) {
        estado = DmClinica->dsExibeDadosGuia->state();
        static_cast<QDialog *>(w)->reject();
    });
    f->ABrirGuiaSeleciionada1->trigger();
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::Guia3x>(recebida).Con_Codigo, codigo);
    EXPECT_EQ(estado, Dataset::State::Inactive);

    // the guide gone meanwhile: the lookup's failure, no editor
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo=?"), {codigo});
    dialogs.answerMessageBox(Dialogs::Ok, GuiasEditores::kMsgNaoRecuperada);
    f->ABrirGuiaSeleciionada1->trigger();
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    // The one modal window is that of the earlier successful opening, so the failed lookup opened
    // no editor.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 1);
}

TEST_F(LotesTelaTest, ThePortalOpensOnlyWebAddressesBesideTheBillingSiteWindow)
{
    // The screen shows this shared window, so it must exist before Button1 is clicked. One
    // instance serves the whole table.
    frmDadosFaturamento::DadosFaturamento = new TDadosFaturamento;
    struct Caso
    {
        QVariant site;
        QString aberto; // empty: nothing opens
        bool mensagem;
    };
    // A missing address opens nothing and says nothing, while an address of a refused kind opens
    // nothing but shows the message.
    const Caso casos[] = {
        {QStringLiteral("https://fat.x.com.br"), QStringLiteral("https://fat.x.com.br"), false},
        {QStringLiteral("www.x.com.br"), QStringLiteral("http://www.x.com.br"), false},
        {QVariant(), {}, false},
        {QStringLiteral("file:///etc/passwd"), {}, true},
        {QStringLiteral("javascript:alert(1)"), {}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.site.toString().toStdString());
        exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Con_SiteFaturamento=? WHERE Op_ID=?"),
             {c.site, kOperadora});
        // Hidden again for each case, or the window left open by an earlier address would fail the
        // cases where nothing may open.
        frmDadosFaturamento::DadosFaturamento->hide();
        ScriptedDialogs dialogs;
        if (c.mensagem)
            dialogs.answerMessageBox(Dialogs::Ok, LoteAntigo::kMsgSiteInvalido);
        // Records addresses instead of opening a browser, and is new in each case, so the expected
        // size of 1 counts this click alone.
        RecordedDesktop desktop;
        auto f = abre();
        escolhe(*f, kOperadora, Origem::Consulta);
        f->Button1->click();
        if (c.aberto.isEmpty()) {
            EXPECT_TRUE(desktop.opened.isEmpty());
            EXPECT_FALSE(frmDadosFaturamento::DadosFaturamento->isVisible());
        } else {
            ASSERT_EQ(desktop.opened.size(), 1);
            EXPECT_EQ(desktop.opened[0].toString(), c.aberto);
            TDadosFaturamento *d = frmDadosFaturamento::DadosFaturamento;
            EXPECT_TRUE(d->isVisible());
            // Not modal, so it does not block the lot screen, and kept on top, so it stays in view
            // above other windows.
            EXPECT_FALSE(d->isModal());
            EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
        }
    }
    delete frmDadosFaturamento::DadosFaturamento;
}

// --- the billing-site window ---

TEST_F(LotesTelaTest, TheBillingSiteWindowCopiesAValueAndShowsTheLabelTwoSecondsAfterTheLastClick)
{
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Con_SiteFaturamento='https://a.example', "
                        "Con_Usuario='ana', Con_Senha='s3nha' WHERE Op_ID=?"),
         {kOperadora});
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Con_SiteFaturamento='b.example', "
                        "Con_Usuario=NULL, Con_Senha='outra' WHERE Op_ID=?"),
         {kOutraOperadora});
    // Created before the window so that its timer follows the test clock, which moves only through
    // advance().
    ManualTimers relogio;
    Dataset *ops = DmClinica->dsOperadora;
    // The parameter is set while the set is closed and counts from the next open(). The window
    // shows the current record of this set, so locate() must have found the operator before the
    // window is shown.
    ops->close();
    ops->setParam(QStringLiteral("pCliID"), 1);
    ops->open();
    ASSERT_TRUE(ops->locate(QStringLiteral("Op_ID"), kOperadora));
    TDadosFaturamento d;
    d.show();
    EXPECT_EQ(d.DBText3->text(), QStringLiteral("https://a.example"));
    EXPECT_FALSE(d.lbMessage->isVisible());

    QTest::mouseClick(d.DBText4, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ana"));
    EXPECT_TRUE(d.lbMessage->isVisible());
    EXPECT_TRUE(d.Timer1->isActive());
    // The second click comes at 1000 and restarts the two seconds, moving the end from 2000 to
    // 3000. The label must therefore still be there at 2500 and be gone at 3100.
    relogio.advance(1000);
    QTest::mouseClick(d.DBText5, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("s3nha"));
    relogio.advance(1500); // 2500 after the first click, 1500 after the second
    EXPECT_TRUE(d.lbMessage->isVisible());
    relogio.advance(600);
    EXPECT_FALSE(d.lbMessage->isVisible());
    EXPECT_FALSE(d.Timer1->isActive());

    // showing again stops the timer and hides the label
    QTest::mouseClick(d.DBText3, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://a.example"));
    d.hide();
    d.show();
    EXPECT_FALSE(d.lbMessage->isVisible());
    EXPECT_FALSE(d.Timer1->isActive());

    // another operator shows at once; an empty user copies an empty text
    ASSERT_TRUE(ops->locate(QStringLiteral("Op_ID"), kOutraOperadora));
    EXPECT_EQ(d.DBText3->text(), QStringLiteral("b.example"));
    EXPECT_EQ(d.DBText5->text(), QStringLiteral("outra"));
    // A known text is put in first, so that an empty clipboard afterwards shows the NULL user was
    // copied as empty text and the click was not simply ignored.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    QTest::mouseClick(d.DBText4, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

} // namespace

} // namespace LotesTelaCasos
