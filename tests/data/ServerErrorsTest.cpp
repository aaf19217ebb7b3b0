// What the user reads when the server refuses a write, is lost in the middle of one or cannot
// be reached. Each refusal is provoked for real on the test server, through a dataset and
// through the statement builder, outside a transaction and inside one; the action runs as an
// event handler does, so what it throws reaches the program's handler at the top of the event
// loop and its error box. The box shows the program's own Portuguese message, never the
// server's text; the server's text goes to the log with its code; the error still carries the
// code and the SQLSTATE; and nothing of the refused write is kept.
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "Dialogs.h"
#include "LogCapture.h"
#include "ScriptedDialogs.h"
#include "LegendaColuna.h"
#include "ServerErrors.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QSqlQuery>

#include <functional>
#include <set>

namespace {

const QString kTabela = QStringLiteral("vestrel35_clientes.tst_erros");
const QString kPai = QStringLiteral("vestrel35_clientes.tst_erros_pai");

// Runs `action` as an event handler runs: what it throws reaches the program's handler at the
// top of the event loop, which shows it in the default error box.
void asAnEventHandler(const std::function<void()> &action)
{
    QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

class ServerErrorsTest : public ::testing::Test
{
public: // the cases' writes reach the fixture's helpers
    void SetUp() override
    {
        TestDatabase::execAsRoot(QStringLiteral(
            "DROP TRIGGER IF EXISTS vestrel35_clientes.tst_erros_dorme;"
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_erros_pai (Pai_ID INT NOT NULL PRIMARY KEY,"
            " Pai_Nome VARCHAR(20) NOT NULL) ENGINE=InnoDB;"
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_erros ("
            " Err_ID INT NOT NULL PRIMARY KEY, Err_Nome VARCHAR(10) NULL, Err_Qtde TINYINT NULL, Err_Pai INT NULL,"
            " Err_Situacao CHAR(1) NOT NULL DEFAULT 'A',"
            " CONSTRAINT fk_tst_erros_pai FOREIGN KEY (Err_Pai) REFERENCES vestrel35_clientes.tst_erros_pai (Pai_ID)"
            ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
            "DELETE FROM vestrel35_clientes.tst_erros; DELETE FROM vestrel35_clientes.tst_erros_pai;"
            "INSERT INTO vestrel35_clientes.tst_erros_pai VALUES (1, 'Um');"
            "INSERT INTO vestrel35_clientes.tst_erros VALUES (1, 'Ana', 5, 1, 'A');"
            // a write of the name "cortada" sleeps, holding a lock that tells who it is
            "CREATE TRIGGER vestrel35_clientes.tst_erros_dorme BEFORE INSERT ON vestrel35_clientes.tst_erros "
            " FOR EACH ROW SET @tst_dorme = IF(NEW.Err_Nome = 'cortada', GET_LOCK('tst_erros_cortada', 0) + "
            " SLEEP(30), 0)"));
        conn = makeTestConnection();
        setUserNoticeHandler(&Dialogs::showNotice); // as the program body installs it
    }
    void TearDown() override
    {
        setUserNoticeHandler({});
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_erros_dorme"));
    }
    // Both tables as they stand.
    static QString stored()
    {
        QSqlQuery q(TestDatabase::connection(QStringLiteral("erros")));
        if (!q.exec(QStringLiteral(
                "SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT_WS('|', Err_ID, Err_Nome, Err_Qtde, Err_Pai, Err_Situacao) "
                "ORDER BY Err_ID) FROM vestrel35_clientes.tst_erros), ' / ', "
                "(SELECT GROUP_CONCAT(Pai_ID ORDER BY Pai_ID) FROM vestrel35_clientes.tst_erros_pai))"))
            || !q.next())
            return QStringLiteral("(unreadable)");
        return q.value(0).toString();
    }
    // A new row of the table through a dataset whose form calls Err_Nome "Nome do paciente"
    // and Err_Pai "Responsável", posted outside of any cached update.
    void insere(int id, const QVariant &nome, const QVariant &pai)
    {
        Dataset ds(conn.get());
        DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tst_erros WHERE Err_ID = 0"));
        ds.setFieldCaption(QStringLiteral("Err_Nome"), QStringLiteral("Nome do paciente"));
        ds.setFieldCaption(QStringLiteral("Err_Pai"), QStringLiteral("Responsável"));
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("Err_ID"), id);
        ds.setValue(QStringLiteral("Err_Nome"), nome);
        ds.setValue(QStringLiteral("Err_Pai"), pai);
        ds.post();
    }
    int altera(const QString &coluna, const QVariant &valor)
    {
        return SqlComando::altera(*conn, kTabela)
            .valor(coluna, valor)
            .onde(QStringLiteral("Err_ID = :id"))
            .param(QStringLiteral("id"), 1)
            .executa();
    }
    std::unique_ptr<DbConnection> conn;
    QString socket;
};

TEST_F(ServerErrorsTest, EveryRefusalOfTheServerReachesTheUserAsThePrograms)
{
    const QString lost = ServerErrors::lostConnectionMessage();
    const struct
    {
        const char *oque;
        std::function<void(ServerErrorsTest &)> escreve;
        std::set<int> codigos; // what the server may answer
        QString mensagem;      // what the user reads
        std::function<void(ServerErrorsTest &)> antes = {}, depois = {}; // around the action
    } casos[] = {
        {"a text too long, posted by a dataset that captions its field",
         [](ServerErrorsTest &t) { t.insere(2, QStringLiteral("Bernardete C"), 1); }, {1406},
         QStringLiteral("O campo \"Nome do paciente\" aceita no máximo 10 caracteres. Nada foi gravado.")},
        {"a text too long, by the statement builder",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Nome"), QStringLiteral("Anastacia R.")); }, {1406},
         QStringLiteral("O campo \"Nome\" aceita no máximo 10 caracteres. Nada foi gravado.")},
        {"a text too long for a column of one character",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Situacao"), QStringLiteral("AB")); }, {1406},
         QStringLiteral("O campo \"Situação\" aceita no máximo 1 caractere. Nada foi gravado.")},
        {"a number beyond its column",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Qtde"), 300); }, {1264},
         QStringLiteral("O valor de \"Quantidade\" está fora dos limites aceitos pelo campo. Nada foi gravado.")},
        {"a text that is no number", [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Qtde"), QStringLiteral("dez")); },
         {1366}, QStringLiteral("O valor de \"Quantidade\" não é válido para o campo. Nada foi gravado.")},
        {"a reference to a row that is not there", [](ServerErrorsTest &t) { t.insere(2, QStringLiteral("Bia"), 999); },
         {1452},
         QStringLiteral("O valor informado em \"Responsável\" não existe no cadastro (pode ter sido excluído por outro "
                        "usuário). Nada foi gravado.")},
        {"a row other rows refer to",
         [](ServerErrorsTest &t) {
             SqlComando::exclui(*t.conn, kPai).onde(QStringLiteral("Pai_ID = :p")).param(QStringLiteral("p"), 1).executa();
         },
         {1451},
         QStringLiteral("Este registro não pode ser excluído nem alterado: há outros dados ligados a ele. Nada foi "
                        "gravado.")},
        {"a required value left empty", [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Situacao"), QVariant()); },
         {1048}, QStringLiteral("O campo \"Situação\" deve ser preenchido. Nada foi gravado.")},
        {"a required value not given",
         [](ServerErrorsTest &t) {
             SqlComando::insere(*t.conn, kPai).valor(QStringLiteral("Pai_ID"), 2).executa();
         },
         {1364}, QStringLiteral("O campo \"Nome\" deve ser preenchido. Nada foi gravado.")},
        {"a key that exists", [](ServerErrorsTest &t) { t.insere(1, QStringLiteral("Bia"), 1); }, {1062},
         QStringLiteral("Já existe um registro com estes dados. Nada foi gravado.")},
        {"any other refusal",
         [](ServerErrorsTest &t) {
             SqlComando::comando(*t.conn, QStringLiteral("UPDATE vestrel35_clientes.tst_erros SET Err_Qtde = "
                                                         "Err_Qtde / 0 WHERE Err_ID = :id"))
                 .param(QStringLiteral("id"), 1)
                 .executa();
         },
         {1365}, ServerErrors::genericWriteMessage()},
        {"a read of a table that is not there",
         [](ServerErrorsTest &t) {
             Dataset ds(t.conn.get());
             DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tst_erros_nenhuma"));
             ds.open();
         },
         {1146}, ServerErrors::genericReadMessage()},
        {"the connection lost in the middle of the write",
         [](ServerErrorsTest &t) {
             ConnectionKiller killer(QStringLiteral("ID = IS_USED_LOCK('tst_erros_cortada')"));
             try {
                 t.insere(2, QStringLiteral("cortada"), 1);
             } catch (...) {
                 EXPECT_TRUE(killer.join()) << killer.error().toStdString();
                 throw;
             }
         },
         {2013, 2006, 1927}, lost},
        {"the server that cannot be reached", [](ServerErrorsTest &t) { t.insere(2, QStringLiteral("Bia"), 1); },
         {2002}, ServerErrors::connectFailureMessage(),
         [](ServerErrorsTest &t) {
             t.socket = t.conn->socket();
             t.conn->disconnectFromServer();
             t.conn->setSocket(QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid()));
         },
         [](ServerErrorsTest &t) { t.conn->setSocket(t.socket); }},
    };
    const QString before = stored();
    ASSERT_EQ(before, QStringLiteral("1|Ana|5|1|A / 1"));
    for (const auto &c : casos) {
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(c.oque) + (inTransaction ? ", inside a transaction" : ", outside a transaction"));
            ScriptedDialogs dialogs;
            dialogs.acceptError(c.mensagem);
            LogCapture log;
            int codigo = 0;
            QString estado;
            if (c.antes)
                c.antes(*this);
            asAnEventHandler([&] {
                try {
                    if (inTransaction) {
                        TransactionGuard tx(*conn);
                        c.escreve(*this);
                        tx.commit();
                    } else {
                        c.escreve(*this);
                    }
                } catch (const EDatabaseError &e) {
                    codigo = e.nativeCode();
                    estado = e.sqlState();
                    throw;
                }
            });
            if (c.depois)
                c.depois(*this);
            // the box said the program's message and nothing else
            const ScriptedDialogs::Shown *box = dialogs.last(ScriptedDialogs::Kind::Error);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text, c.mensagem);
            EXPECT_EQ(dialogs.shown().size(), 1);
            // the error still tells code that tests it what the server said
            EXPECT_TRUE(c.codigos.count(codigo)) << codigo;
            EXPECT_FALSE(estado.isEmpty());
            // the server's text went to the log, with its code, and not to the box
            const QString prefixo = QStringLiteral("Erro do servidor %1 (SQLSTATE %2): ").arg(codigo).arg(estado);
            QString servidor;
            for (const QString &l : log.lines())
                if (l.startsWith(prefixo))
                    servidor = l.mid(prefixo.size());
            EXPECT_FALSE(servidor.isEmpty()) << log.lines().join(u'\n').toStdString();
            if (!servidor.isEmpty()) {
                EXPECT_FALSE(box->text.contains(servidor));
            }
            EXPECT_EQ(stored(), before) << "nothing of the refused write is kept";
        }
    }
    // after the loss the next action reconnects and writes
    EXPECT_NO_THROW(altera(QStringLiteral("Err_Nome"), QStringLiteral("Ana Maria")));
    EXPECT_EQ(stored(), QStringLiteral("1|Ana Maria|5|1|A / 1"));
}

// A column's name as the message gives it when the form gave its field no caption: as a user
// writes it, accents and all.
TEST(ServerErrorsNames, AColumnIsNamedAsAReaderWritesIt)
{
    const struct
    {
        const char *coluna;
        const char *nome;
    } casos[] = {
        {"Pac_NomeSocial", "Nome social"},
        {"Con_TipoAtendimento", "Tipo de atendimento"},
        {"rec_Descricao", "Descrição"},
        {"Med_CRMNum", "Número do CRM"},
        {"Med_CRMUF", "UF do CRM"},
        {"NumGuiaPrestador", "Número guia prestador"},
        {"nome", "Nome"},
        {"Cbo_Codigo2", "Código 2"},
        {"valor_total_pago", "Valor total pago"},
        {"Pac_Endereco", "Endereço"},
        {"pac_profissao", "Profissão"},
        {"Pac_Matricula", "Matrícula"},
        {"Pac_Matricula2", "Matrícula 2"},
        {"pacNaoEnviaEmail", "Paciente não envia e-mail"},
        {"Med_TipoProntuario", "Tipo de prontuário"},
        {"pac_estadocivil", "Estado civil"},
        {"Pac_DataAlteracao", "Data de alteração"},
        {"DataPagamento", "Data de pagamento"},
        {"DataEntregue", "Data entregue"},
        {"tax_VrUnit", "Valor unitário"},
        {"Hon_Qtde", "Quantidade"},
        {"Pac_CEP", "CEP"},
        {"Err_Situacao", "Situação"},
        {"undCodigo", "Código"},
        {"FunNomeAlterou", "Alterado por"},
    };
    for (const auto &c : casos) {
        const QString nome = ServerErrors::readableColumnName(QString::fromUtf8(c.coluna));
        EXPECT_EQ(nome.toStdString(), c.nome) << c.coluna;
        EXPECT_TRUE(LegendaColuna::palavrasSemAcento(nome).isEmpty()) << c.coluna;
    }
    EXPECT_EQ(LegendaColuna::palavrasSemAcento(QStringLiteral("Endereco / Observacoes, Nº, não, Situação")),
              (QStringList{QStringLiteral("Endereco"), QStringLiteral("Observacoes")}));
}

} // namespace
