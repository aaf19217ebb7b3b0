// The copy between operators' price tables (sp_replicatabelaconvenioconvenio) on the test
// server: what each kind copies, with or without values, the TISS table stamped, codes the
// destination already holds, and the clinics a copy may reach.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "TestDatabase.h"

namespace {

// Demo operators: Saúde Vida (22 priced procedures), Bem Estar Saúde (6 of the same codes,
// other values) and Horizonte Coop (none) at the head office; Saúde Vida (6) and Campinas Med
// (none) at the branch account. An operator of a clinic unrelated to both: 38901.
constexpr qint64 kSaudeVida = 30001, kBemEstar = 30002, kHorizonte = 30004, kSaudeVidaFilial = 30006, kCampinas = 30007,
                 kOutraClinica = 38901;

QList<QStringList> rows(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("replicacao")));
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    QList<QStringList> out;
    do {
        if (!q.isSelect())
            continue;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << r;
        }
    } while (q.nextResult());
    return out;
}

QString one(const QString &sql)
{
    return rows(sql).value(0).value(0);
}

class RotinaReplicacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("cad_procedimentos"), QStringLiteral("cad_operadoras"),
                             QStringLiteral("vestrel35_administradores.cad_clientes")});
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_administradores.cad_clientes (Cli_ID, Cli_Nome, Cli_CNPJ_CPF, Cli_NomeContato, "
            "Cli_FoneContato, Cli_Status, Cli_Data, Cli_Endereco, Cli_Num, Cli_Bairro, Cli_Cidade, Cli_Estado, "
            "Cli_CEP, "
            "Cli_Fone1, Cli_IDMatriz) VALUES (38900, 'Outra Clínica', '11444777000161', 'Rita', '(11) 3000-0000', 'A', "
            "'2025-01-01', 'Rua A', '1', 'Centro', 'São Paulo', 'SP', '01000000', '(11) 3000-0000', 0); "
            "INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
            "Op_Particular) VALUES (38900, 38901, '2025-01-01', 'Outra Operadora', 'Outra', 'A', 'N')"));
    }
    void TearDown() override
    {
        TestDatabase::reset(
            {QStringLiteral("cad_operadoras"), QStringLiteral("vestrel35_administradores.cad_clientes")});
    }

    static void replica(qint64 origem, qint64 destino, const QString &tabela, int sub, const QString &codigo,
                        const QString &nome)
    {
        auto texto = [](const QString &s) {
            return QStringLiteral("'%1'").arg(QString(s).replace(QLatin1String("\\"), QLatin1String("\\\\")));
        };
        rows(QStringLiteral("CALL vestrel35_clientes.sp_replicatabelaconvenioconvenio(%1, %2, %3, %4, %5, %6)")
                 .arg(origem)
                 .arg(destino)
                 .arg(texto(tabela))
                 .arg(sub)
                 .arg(texto(codigo), texto(nome)));
    }
    static QString contagem(qint64 op)
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Op_ID = %1").arg(op));
    }
};

TEST_F(RotinaReplicacao, EachKindCopiesItsProceduresWithOrWithoutValues)
{
    const struct
    {
        const char *what;
        qint64 origem, destino;
        int sub;
        QString codigo, nome, tabela;
        int copiados;    // rows the destination gains
        bool comValores; // the copies carry the source's values
    } casos[] = {
        {"one code with values", kSaudeVida, kHorizonte, 3, "40101010", "", "00", 1, true},
        {"one code without values", kSaudeVida, kHorizonte, 2, "40101010", "", "22", 1, false},
        {"a group by code prefix", kSaudeVida, kHorizonte, 2, "403%", "", "22", 11, false},
        {"a text search by code or description", kSaudeVida, kHorizonte, 3, "Consulta%", "Consulta%", "22", 3, true},
        {"the whole table without values", kSaudeVida, kHorizonte, 0, "", "", "22", 22, false},
        {"the whole table with values", kSaudeVida, kHorizonte, 1, "", "", "18", 22, true},
        {"an escaped percent sign matches itself", kSaudeVida, kHorizonte, 3, "\\%%", "\\%%", "22", 0, true},
        {"head office to a branch account", kSaudeVida, kCampinas, 1, "", "", "22", 22, true},
        {"a branch account to its head office", kSaudeVidaFilial, kHorizonte, 1, "", "", "22", 0, true},
        {"to an unrelated clinic", kSaudeVida, kOutraClinica, 1, "", "", "22", 0, true},
        {"an unknown kind", kSaudeVida, kHorizonte, 7, "%", "%", "22", 0, true},
    };
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.what);
        SetUp();
        replica(c.origem, c.destino, c.tabela, c.sub, c.codigo, c.nome);
        EXPECT_EQ(contagem(c.destino), QString::number(c.copiados));
        if (c.copiados == 0)
            continue;
        // Every copy: today, the chosen TISS table, the source's sizes; its values equal the
        // source's, or are all null.
        const QString comparacao = QStringLiteral(
            "SELECT COUNT(*), SUM(d.Pro_Data = '%1'), SUM(d.Pro_TabelaTISS = '%2'), "
            "SUM(d.Pro_Nome = o.Pro_Nome AND d.Pro_PorteSala <=> o.Pro_PorteSala AND d.Pro_Aux <=> o.Pro_Aux), "
            "SUM(d.Pro_VrMedico <=> o.Pro_VrMedico AND d.Pro_VrFilme <=> o.Pro_VrFilme AND d.pro_Uco <=> o.pro_Uco "
            "AND d.pro_UcoPorc <=> o.pro_UcoPorc AND d.pro_UcoValor <=> o.pro_UcoValor AND d.Pro_VrTotal <=> "
            "o.Pro_VrTotal), "
            "SUM(d.Pro_VrMedico IS NULL AND d.Pro_VrFilme IS NULL AND d.pro_Uco IS NULL AND d.pro_UcoPorc IS NULL "
            "AND d.pro_UcoValor IS NULL AND d.Pro_VrTotal IS NULL) "
            "FROM cad_procedimentos d JOIN cad_procedimentos o ON o.Op_ID = %3 AND o.Pro_Codigo = d.Pro_Codigo "
            "WHERE d.Op_ID = %4");
        const QString n = QString::number(c.copiados);
        EXPECT_EQ(rows(comparacao.arg(hoje, c.tabela).arg(c.origem).arg(c.destino)),
                  (QList<QStringList>{{n, n, n, n, c.comValores ? n : "0", c.comValores ? "0" : n}}));
    }
    // The source table is never changed.
    EXPECT_EQ(contagem(kSaudeVida), QStringLiteral("22"));
}

TEST_F(RotinaReplicacao, CodesTheDestinationHoldsAreSkipped)
{
    // Bem Estar Saúde holds 6 of Saúde Vida's 22 codes, with its own values, and 2 codes of its own.
    replica(kSaudeVida, kBemEstar, QStringLiteral("22"), 1, QString(), QString());
    EXPECT_EQ(contagem(kBemEstar), QStringLiteral("24"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT Pro_Codigo) FROM cad_procedimentos WHERE Op_ID = 30002")),
              QStringLiteral("24"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Pro_ID, Pro_VrMedico, Pro_Data FROM cad_procedimentos WHERE Op_ID = 30002 "
                                  "AND Pro_Codigo = '10101012'")),
              (QList<QStringList>{{"33023", "100", "2025-03-10"}}));
    // A second copy adds nothing; the same operator as source and destination neither.
    replica(kSaudeVida, kBemEstar, QStringLiteral("22"), 1, QString(), QString());
    replica(kSaudeVida, kSaudeVida, QStringLiteral("22"), 1, QString(), QString());
    EXPECT_EQ(contagem(kBemEstar), QStringLiteral("24"));
    EXPECT_EQ(contagem(kSaudeVida), QStringLiteral("22"));
    // Nobody else gained anything.
    EXPECT_EQ(contagem(kHorizonte), QStringLiteral("0"));
    EXPECT_EQ(contagem(kSaudeVidaFilial), QStringLiteral("6"));
}

} // namespace
