#include "GuiaConsultaComum.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "Dialogs.h"
#include "GuiaConsultaGravacao.h"
#include "GuiasDados.h"
#include "print/ImpressaoGuiaConsultaFastReports.h"

namespace GuiaConsultaComum {

QSqlRecord registro(const Dataset *ds)
{
    return GuiasDados::registro(ds);
}

void poe(QSqlRecord &r, const QString &nome, const QVariant &v)
{
    GuiasDados::poe(r, nome, v);
}

Dataset *criaConsulta(QObject *dono, DbConnection *conn)
{
    return GuiasDados::criaConsulta(dono, conn);
}

Datasets criaDatasets(QObject *dono, DbConnection *conn)
{
    Datasets ds;
    ds.guia = GuiasDados::criaGuiaConsulta(dono, conn);
    ds.guiaEdit = GuiasDados::criaGuiaConsultaEdit(dono, conn);
    ds.procedimento = GuiasDados::criaProcedimentosConsulta(dono, conn);
    ds.procedimentoEdit = GuiasDados::criaProcedimentosConsultaEdit(dono, conn);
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
