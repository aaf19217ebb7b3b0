// The older guides' tables as the server holds them: every column of the guide records with its
// type, width and whether it is required, and the indexes their readers use (lines by guide,
// expenses by clinic and guide, fee lines by guide, models by clinic and operator).
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace TabelasGuiaAntigaCasos {

namespace {

// "column type[ width][ !]" where "!" marks a required column; text columns may be char or varchar.
const QList<QPair<QString, QStringList>> kTabelas = {
    {"consulta",
     {"Con_Codigo bigint !",
      "Cli_ID bigint !",
      "Con_NumGuia text 20",
      "Con_NumAtribOp text 20",
      "Con_NumGuiaPrincipal text 20",
      "Con_Senha text 50",
      "Con_Validade_Senha datetime",
      "Con_Data_Autorizacao datetime",
      "Pac_Matricula text 20",
      "Pac_Validade date",
      "Pac_SUS text 30",
      "Con_AtendRN text 1",
      "Con_ContratSolOpCNPJ text 20",
      "Con_ContratadoSol text 50",
      "Con_Contratado_Cnes text 10",
      "Med_IDSolicitante bigint",
      "Cbo_CodigoSolicitante text 6",
      "Con_CaraterAtend text 1",
      "Con_DataSolicitacao date",
      "Con_IndicacaoClinica text 255",
      "Con_ContratExecOpCNPJ text 20",
      "Con_ContratadoExec text 50",
      "Con_Contratado_CnesExecutante text 10",
      "Con_TipoAtendimento text 2",
      "Con_IndicaAcidente text 1",
      "Con_TipoConsulta text 1",
      "Con_MotivoEncerramento text 2",
      "Con_ObservacaoGuia text 255",
      "Con_TipoSaida text 1",
      "Cbo_Codigo text 6",
      "Pro_Codigo text 10",
      "Pro_Nome text 100",
      "Pro_TabelaTISS text 2",
      "Pro_Valor double",
      "Con_TotalProced double",
      "Con_TotalTaxasAlu double",
      "Con_TotalGases double",
      "Con_TotalDiaria double",
      "Con_TotalMateriais double",
      "Con_TotalMedicamento double",
      "Con_TotalOpmed double",
      "Con_TotalGeral double",
      "Con_LiberaLote text 1",
      "ID_Lote bigint",
      "Con_FatFinaliz text 1"}},
    {"consulta_procedimentos", {"con_ID bigint !",       "Con_Codigo bigint !",   "Pro_Codigo text 10 !",
                                "Pro_Nome text 100 !",   "Pro_TabelaTISS text 2", "Pro_Qtde int !",
                                "Pro_Aut int !",         "Pro_ValorUnit double",  "Pro_ValorTotal double",
                                "Pro_VrFilme double",    "Pro_VrUCO double",      "Pro_Red double",
                                "Pro_Porte int",         "Pro_Via int",           "Pro_Tec int",
                                "Pro_Data date",         "Pro_HrIni time",        "Pro_HrFim time",
                                "Pro_Seq int",           "Med_ID bigint",         "Med_Nome text 100",
                                "Grau_ID text 2",        "Con_CodOpCPF text 20",  "Med_CRMTabTISS text 2",
                                "Med_CRMNum text 8",     "Med_CRMUF text 2",      "Cbo_Codigo text 6",
                                "Rec_Cod bigint",        "Rec_ValorGlosa double", "Rec_ValorParcial double",
                                "Rec_ValorFinal double", "Con_repasse text 1",    "Rep_Lote bigint"}},
    {"consulta_outrasdespesas",
     {"Out_ID bigint !",
      "Cli_ID bigint !",
      "Con_Codigo bigint !",
      "Out_sequencialItem int !",
      "Out_dm_outrasDespesas text 2 !",
      "Out_dataExecucao date !",
      "Out_horaInicial text 5",
      "Out_horaFinal text 5",
      "term_Codigo text 2 !",
      "pro_codigo text 10 !",
      "Out_descricaoProcedimento text 150 !",
      "Out_quantidadeExecutada double !",
      "Out_unidadeMedida text 3 !",
      "Out_reducaoAcrescimo double !",
      "Out_valorUnitario double !",
      "Out_valorTotal double !",
      "Out_registroANVISA text 15",
      "Out_codigoRefFabricante text 60",
      "Out_autorizacaoFuncionamento text 30",
      "Out_itemVinculado int",
      "Rec_ValorGlosa double",
      "Rec_ValorParcial double",
      "Rec_ValorFinal double",
      "Out_RecMotivo text 45"}},
    {"guia_honorario",
     {"Hon_Codigo bigint !",
      "Cli_ID bigint !",
      "Hon_Lote bigint",
      "Pac_Codigo bigint !",
      "Op_ID bigint !",
      "Pac_Matricula text 20 !",
      "Pac_Validade date",
      "Hon_NumGuia text 20",
      "Hon_NumGuiaSol text 20 !",
      "Hon_NumGuiaATribuido text 20",
      "Hon_Senha text 20",
      "Hon_ContratadoExecutadoCNPJ text 20 !",
      "Hon_ContratadoExecutado text 50 !",
      "Hon_ContratadoExecutadoCnes text 10",
      "Hon_ContratadoExecutanteCNPJ text 20 !",
      "Hon_ContratadoExecutante text 50 !",
      "Hon_ContratadoExecutanteCNES text 10",
      "Hon_DataInicioFat date !",
      "Hon_DataFinalFat date !",
      "Hon_RecemNato text 1",
      "Hon_Atendimento text 1",
      "Med_ID bigint",
      "Grau_ID text 2",
      "Aco_ID text 2",
      "Hon_ObservacaoGuia text 250",
      "Hon_TotalGuia double !",
      "Hon_DataEmissao date !",
      "Hon_LiberaLote text 1 !",
      "Con_Tipo text 1",
      "Hon_Hash text 80",
      "Con_Repasse text 1",
      "Rep_Lote bigint",
      "Con_FatFinaliz text 1"}},
    {"guia_honorario_procedimentos",
     {"Hon_ProCodigo bigint !", "Hon_Codigo bigint !", "Pro_Codigo text 10 !", "Pro_Nome text 100 !",
      "Pro_TabelaTISS text 2 !", "Pro_Qtde int !", "Pro_ValorUnit double !", "Pro_ValorTotal double !", "Pro_Porte int",
      "Hon_Seq int", "Hon_CodOpCPF text 20", "Con_Repasse text 1", "Rep_Lote bigint"}},
    {"guia_modelo_spsadt",
     {"id_guia bigint !", "cli_id bigint !", "op_id bigint !", "guiamod_titulo text 50 !", "guiamod_data date"}},
    {"guia_modelo_spsadt_proced",
     {"id_tabela bigint !", "id_guia bigint !", "pro_id bigint", "pro_codigo text 10", "pro_qtde int",
      "guia_data date"}},
};

} // namespace

// Goes through the list one column at a time and asks the server's own catalogue about it, so a
// failure names the exact table and column. The check runs from the list to the database: a column
// that exists on the server but is not listed passes unnoticed, and a new column has to be added
// to the list to be covered.
TEST(TabelasGuiaAntigaTest, EveryColumnHasItsTypeWidthAndRequirement)
{
    for (const auto &[tabela, colunas] : kTabelas) {
        for (const QString &def : colunas) {
            // The number of parts varies with the entry: "Pac_Validade date" gives two,
            // "Con_Codigo bigint !" three and "Pro_Codigo text 10 !" four. Name and type are at
            // fixed positions, and the width, where there is one, is at index 2. Single spaces
            // matter, because a doubled space would add an empty part and shift the rest.
            const QStringList p = def.split(QLatin1Char(' '));
            const QString coluna = p.at(0);
            const QString tipo = p.at(1);
            // The mark is looked for at the end because its index depends on whether a width comes
            // before it. For "Con_NumGuia text 20" the last part is "20", so the column is
            // expected to accept null.
            const bool obrigatoria = p.last() == QLatin1String("!");
            // Table and column are bound as values, which works here because the catalogue holds
            // their names as data. The pair identifies at most one column within the schema, so
            // one row is enough.
            QSqlQuery q = TestDatabase::exec(
                QStringLiteral(
                    "SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE FROM information_schema.COLUMNS "
                    "WHERE TABLE_SCHEMA = 'vestrel35_clientes' AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                {tabela, coluna});
            // A missing column ends the whole test here, since there would be no row to read the
            // values below from. The later checks use EXPECT, so a wrong type, width or
            // requirement is reported and the loop goes on to the next column.
            ASSERT_TRUE(q.next()) << tabela.toStdString() << "." << coluna.toStdString() << " is missing";
            const QString onde = tabela + QLatin1Char('.') + coluna;
            if (tipo == QLatin1String("text")) {
                EXPECT_TRUE(q.value(0).toString() == QLatin1String("varchar")
                            || q.value(0).toString() == QLatin1String("char"))
                    << onde.toStdString();
                // The catalogue counts this length in characters, not bytes, so the listed widths
                // hold whatever the character set. Reading index 2 relies on text entries carrying
                // a width; for "Con_AtendRN text 1" both sides are 1.
                EXPECT_EQ(q.value(1).toInt(), p.at(2).toInt()) << onde.toStdString();
            } else {
                // DATA_TYPE is the bare type name without a display width, so the list must say
                // "bigint" and not "bigint(20)". The other types in the list are compared letter
                // for letter in the same way.
                EXPECT_EQ(q.value(0).toString(), tipo) << onde.toStdString();
            }
            // Comparing two booleans checks both directions: a required column that began to
            // accept null fails, and so does an optional one that became NOT NULL.
            EXPECT_EQ(q.value(2).toString() == QLatin1String("NO"), obrigatoria) << onde.toStdString();
        }
    }
}

// A table passes when at least one of its indexes begins with the wanted columns in the wanted
// order. More columns may follow them, because the server can search an index by its leading
// columns; the same columns further along, or in another order, would not serve these readers.
TEST(TabelasGuiaAntigaTest, TheReadersFindTheirIndexes)
{
    // table and the first columns of an index, in order
    const QList<QPair<QString, QString>> indices = {
        {"consulta_procedimentos", "Con_Codigo"},
        {"consulta_outrasdespesas", "Cli_ID,Con_Codigo"},
        {"guia_honorario_procedimentos", "Hon_Codigo"},
        {"guia_modelo_spsadt", "cli_id,op_id"},
    };
    for (const auto &[tabela, colunas] : indices) {
        // Gives one row per index, its columns joined by commas in index order. An index on Cli_ID
        // and then Con_Codigo comes back as "Cli_ID,Con_Codigo", which is the form used in the
        // list above.
        QSqlQuery q =
            TestDatabase::exec(QStringLiteral("SELECT INDEX_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM "
                                              "information_schema.STATISTICS WHERE TABLE_SCHEMA = 'vestrel35_clientes' "
                                              "AND TABLE_NAME = ? GROUP BY INDEX_NAME"),
                               {tabela});
        bool achou = false;
        // The comma added to both sides makes the comparison stop at a whole column name:
        // "Con_Codigo," does not match an index that starts with a longer name such as
        // "Con_CodigoX,". An index "Cli_ID,Con_Codigo,Out_ID" still matches "Cli_ID,Con_Codigo,".
        // The comparison is case-sensitive, so the list has to spell names as the server returns
        // them.
        while (q.next())
            achou =
                achou
                || QString(q.value(1).toString() + QLatin1Char(',')).startsWith(QString(colunas + QLatin1Char(',')));
        // Reported without stopping, so one run shows all the tables that lack their index.
        EXPECT_TRUE(achou) << tabela.toStdString() << " has no index on " << colunas.toStdString();
    }
}

} // namespace TabelasGuiaAntigaCasos
