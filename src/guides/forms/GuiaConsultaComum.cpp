#include "GuiaConsultaComum.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "Dialogs.h"
#include "GuiaConsultaGravacao.h"
#include "print/ImpressaoGuiaConsultaFastReports.h"

#include <QSqlField>

namespace GuiaConsultaComum {

QSqlRecord registro(const Dataset *ds)
{
    QSqlRecord r;
    if (!ds->isOpen() || ds->isEmpty() || ds->recNo() < 0)
        return r;
    for (const QString &nome : ds->fieldNames()) {
        QSqlField f(nome);
        f.setValue(ds->value(nome));
        r.append(f);
    }
    return r;
}

void poe(QSqlRecord &r, const QString &nome, const QVariant &v)
{
    if (!r.contains(nome))
        r.append(QSqlField(nome));
    r.setValue(nome, v);
}

Dataset *criaConsulta(QObject *dono, DbConnection *conn)
{
    auto *ds = new Dataset(QStringLiteral("dsConsulta"), conn, dono);
    ds->setSql(QStringLiteral("CALL vestrel35_clientes.sp_retornadadosconsulta(:pCliID, :pConCodigo)"));
    return ds;
}

Datasets criaDatasets(QObject *dono, DbConnection *conn)
{
    Datasets ds;
    ds.guia = new Dataset(QStringLiteral("dsGuia"), conn, dono);
    ds.guia->setSql(QStringLiteral("CALL vestrel35_clientes.sp_guiaconsulta(:pCliID, :pGuID)"));
    ds.guiaEdit = new Dataset(QStringLiteral("dsGuiaEdit"), conn, dono);
    ds.guiaEdit->setSql(QStringLiteral(
        "SELECT GuID, GuData, Cli_ID, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, VersaoTISS, PacCodigo, "
        "OpNumero, RegANS, NumGuiaPrestador, NumGuiaOperadora, NumCarteira, ValidadeCarteira, NomeSocial, "
        "NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, CnesExecutante, IndicacaoAcidente, "
        "VrTotalProced, VrTotalGerarl, ObservacaoJustificativa, NomeProfExecutante, ConselhoProfExecutante, "
        "NumeroConsProfExecutante, UFProfExecutante, CBOProfExecutante, CoberturaEspecial, RegimeAtendimento, "
        "SaudeOcupacional, DataAtendimento, TipoConsulta, GuiFaturada, CodigoLote, GuTipoCobranca, GuValida, Med_ID "
        "FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=:pGuID AND GuTipoGuia='C' AND Cli_ID=:pCliID"));
    ds.procedimento = new Dataset(QStringLiteral("dsProcedimento"), conn, dono);
    ds.procedimento->setSql(QStringLiteral(
        "SELECT P.GuiProcedID, P.GuiID, P.TipoItem, P.DataRealizacao, P.Tabela, P.CodigoProcedimento, P.Descricao, "
        "P.Qtde, P.VrUnit, P.VrTotal, P.VrUCO, "
        "CASE WHEN T.term_Codigo IS NULL THEN 'Tabela não informada' "
        "ELSE CONCAT(T.term_Codigo, ' - ', T.term_Descricao) END AS TabelaD "
        "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
        "LEFT JOIN vestrel35_clientes.cad_terminologias T ON T.term_Codigo = P.Tabela "
        "WHERE P.GuiID=:pGuiID ORDER BY P.GuiProcedID"));
    ds.procedimentoEdit = new Dataset(QStringLiteral("dsProcedimentoEdit"), conn, dono);
    ds.procedimentoEdit->setSql(QStringLiteral(
        "SELECT GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, "
        "VrTotal, VrUCO, Med_ID, CodigoOpCPF, NomeProfissional, ConselhoProfissional, NumeroConselho, UFProfissional "
        "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=:pGuiID ORDER BY GuiProcedID"));
    return ds;
}

bool reabreGuia(const Datasets &ds, qint64 cliId, qint64 guId, qint64 origem)
{
    ds.guia->close();
    ds.guia->setParam(QStringLiteral("pCliID"), cliId);
    ds.guia->setParam(QStringLiteral("pGuID"), guId);
    ds.guia->open();
    ds.guiaEdit->close();
    ds.guiaEdit->setParam(QStringLiteral("pGuID"), guId);
    ds.guiaEdit->setParam(QStringLiteral("pCliID"), cliId);
    ds.guiaEdit->open();
    ds.procedimento->close();
    ds.procedimentoEdit->close();
    const bool daOrigem = !ds.guia->isEmpty() && ds.guia->value(QStringLiteral("GuRegOrigem")).toLongLong() == origem;
    if (!daOrigem) {
        ds.guia->close();
        ds.guiaEdit->close();
        return false;
    }
    const QVariant guiId = ds.guia->value(QStringLiteral("GuID"));
    ds.procedimento->setParam(QStringLiteral("pGuiID"), guiId);
    ds.procedimento->open();
    ds.procedimentoEdit->setParam(QStringLiteral("pGuiID"), guiId);
    ds.procedimentoEdit->open();
    return true;
}

GuiaVista::Vista vista(const Datasets &ds, const QString &tipoCobranca, int *versao)
{
    const QSqlRecord guia = registro(ds.guia);
    QSqlRecord linha;
    if (ds.procedimento->isOpen() && !ds.procedimento->isEmpty()) {
        ds.procedimento->first();
        linha = registro(ds.procedimento);
    }
    GuiaVista::Vista v = GuiaVista::consulta(guia, linha, guia.isEmpty() ? QString() : tipoCobranca);
    if (!v.vazia())
        *versao = v.versao;
    return v;
}

void imprime(const Datasets &ds, int versao, const QString &tipoCobranca)
{
    ds.guiaEdit->close();
    ds.guiaEdit->open();
    TImpressaoGuiaConsultaFastReports h;
    DatasetReportRows guia(ds.guia), linhas(ds.procedimento);
    h.frxGuia = &guia;
    h.frxProcedimento = &linhas;
    if (versao >= 1 && versao <= 6)
        h.fastGuiaCon.hide(QStringLiteral("Memo18"));
    if (tipoCobranca == QLatin1String("O"))
        h.OcultaFastGuiaConsulta();
    h.print(h.fastGuiaCon);
}

std::optional<GuiaAlteracao::Calculo> trocaTipoCobranca(const QString &tipo, DbConnection &conn, qint64 cliId,
                                                        const QSqlRecord &registros)
{
    const bool cooperativa = tipo == QLatin1String("C");
    if (!cooperativa && tipo != QLatin1String("O"))
        return std::nullopt;
    const QString pergunta = cooperativa ? GuiaConsultaRegras::perguntaParaCooperativa()
                                         : GuiaConsultaRegras::perguntaParaConvenio();
    if (Dialogs::messageBox(pergunta, GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return std::nullopt;
    if (cooperativa)
        return GuiaConsultaGravacao::calculoParaCooperativa(conn, cliId, registros);
    return GuiaConsultaGravacao::calculoParaConvenio(conn, cliId, registros,
                                                     GuiaConsultaGravacao::leClinica(conn, cliId));
}

} // namespace GuiaConsultaComum
