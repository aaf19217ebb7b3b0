/*
 * Loads, shows, prints and edits a consultation guide for two editors that share the same steps.
 * The free functions work on a Datasets struct of four datasets, and TGuiaConsultaEditorV400 wraps
 * them, adding the state that lasts between calls: the charge kind and the TISS version.
 * reabreGuia fills the datasets and the charge kind, montaVista then derives the view and the
 * version from them, and imprime uses both. Clicks on view items reach the DBText methods through
 * registraEdicoes, and the edits implemented here ask recusaEdicao before doing anything.
 */
#include "GuiaConsultaComum.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "Dialogs.h"
#include "GuiaConsultaGravacao.h"
#include "DmClinicaDados.h"
#include "GuiaRegras.h"
#include "GuiaTela.h"
#include "GuiasDados.h"
#include "Session.h"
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

// The guide is opened first and its GuRegOrigem checked, and only then are the lines opened. A
// false return therefore leaves all four datasets closed, with no rows of another origin's guide
// on view.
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
    // The emptiness test must come first, as an empty dataset has no current row to read
    // GuRegOrigem from.
    const bool daOrigem = !ds.guia->isEmpty() && ds.guia->value(QStringLiteral("GuRegOrigem")).toLongLong() == origem;
    if (!daOrigem) {
        ds.guia->close();
        ds.guiaEdit->close();
        return false;
    }
    // The lines are keyed by the GuID of the row just read, so both line datasets follow the guide
    // that was really found.
    const QVariant guiId = ds.guia->value(QStringLiteral("GuID"));
    ds.procedimento->setParam(QStringLiteral("pGuiID"), guiId);
    ds.procedimento->open();
    ds.procedimentoEdit->setParam(QStringLiteral("pGuiID"), guiId);
    ds.procedimentoEdit->open();
    return true;
}

// Only the first line goes into the view, and the dataset's cursor is left on it. With the guide
// closed or empty, both the record and the charge kind passed on are empty, so a kind kept from an
// earlier guide does not leak in.
GuiaVista::Vista vista(const Datasets &ds, const QString &tipoCobranca, int *versao)
{
    const QSqlRecord guia = registro(ds.guia);
    QSqlRecord linha;
    if (ds.procedimento->isOpen() && !ds.procedimento->isEmpty()) {
        ds.procedimento->first();
        linha = registro(ds.procedimento);
    }
    GuiaVista::Vista v = GuiaVista::consulta(guia, linha, guia.isEmpty() ? QString() : tipoCobranca);
    // An empty view leaves the caller's version untouched, so it still holds that of the last
    // guide shown.
    if (!v.vazia())
        *versao = v.versao;
    return v;
}

// Reopening guiaEdit reuses the parameters set by reabreGuia, so a guide must have been loaded
// before.
void imprime(const Datasets &ds, int versao, const QString &tipoCobranca)
{
    ds.guiaEdit->close();
    ds.guiaEdit->open();
    TImpressaoGuiaConsultaFastReports h;
    // The holder receives only the addresses of these two locals, so they have to stay in scope
    // until print returns.
    DatasetReportRows guia(ds.guia), linhas(ds.procedimento);
    h.frxGuia = &guia;
    h.frxProcedimento = &linhas;
    // Version 6 hides the memo and version 7 keeps it. Version 0, the initial value of
    // VersaoGuiaCheck, is outside the range and also keeps it.
    if (versao >= 1 && versao <= 6)
        h.fastGuiaCon.hide(QStringLiteral("Memo18"));
    if (tipoCobranca == QLatin1String("O"))
        h.OcultaFastGuiaConsulta();
    h.print(h.fastGuiaCon);
}

// Nothing is applied here: the result is only the calculated change, which the caller passes to
// altera. The kind is the present one, so "C" asks about moving to a cooperative and "O" about
// moving back.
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
    // Only the move back to the operator needs the clinic's data, so it is read on this path alone
    // and after the Yes.
    return GuiaConsultaGravacao::calculoParaConvenio(conn, cliId, registros,
                                                     GuiaConsultaGravacao::leClinica(conn, cliId));
}

} // namespace GuiaConsultaComum

// The datasets are created with this editor as owner, and the struct is only a carrier: its
// pointers are copied to the members, from which datasets() rebuilds it for each call.
TGuiaConsultaEditorV400::TGuiaConsultaEditorV400(const Tipo &tipo, QWidget *parent) : TGuiaEditorV400(tipo, parent)
{
    DbConnection *conn = DmClinica->UniConnectionCliente;
    dsConsulta = GuiaConsultaComum::criaConsulta(this, conn);
    const GuiaConsultaComum::Datasets ds = GuiaConsultaComum::criaDatasets(this, conn);
    dsGuia = ds.guia;
    dsGuiaEdit = ds.guiaEdit;
    dsProcedimento = ds.procedimento;
    dsProcedimentoEdit = ds.procedimentoEdit;
}

TGuiaConsultaEditorV400::~TGuiaConsultaEditorV400() = default;

GuiaConsultaComum::Datasets TGuiaConsultaEditorV400::datasets() const
{
    return {dsGuia, dsGuiaEdit, dsProcedimento, dsProcedimentoEdit};
}

// When the guide is not found or belongs to another origin, TipodeCobrancaGC keeps its former
// value; the view ignores it then because dsGuia is closed.
void TGuiaConsultaEditorV400::reabreGuia(qint64 guId, qint64 origem)
{
    if (!GuiaConsultaComum::reabreGuia(datasets(), Session.cliId(), guId, origem))
        return;
    TipodeCobrancaGC = dsGuia->value(QStringLiteral("GuTipoCobranca")).toString();
}

// Reads the kind from the edit row instead of dsGuia, and leaves it alone when that row is closed
// or missing.
void TGuiaConsultaEditorV400::VerificaTipoCobarncaEmEdicao()
{
    if (dsGuiaEdit->isOpen() && !dsGuiaEdit->isEmpty())
        TipodeCobrancaGC = dsGuiaEdit->value(QStringLiteral("GuTipoCobranca")).toString();
}

GuiaVista::Vista TGuiaConsultaEditorV400::montaVista()
{
    return GuiaConsultaComum::vista(datasets(), TipodeCobrancaGC, &VersaoGuiaCheck);
}

void TGuiaConsultaEditorV400::imprime()
{
    GuiaConsultaComum::imprime(datasets(), VersaoGuiaCheck, TipodeCobrancaGC);
}

// The refusals run in a fixed order: the general one, the private guide's message, then the
// switch's own. The question is asked only once all three have passed.
void TGuiaConsultaEditorV400::DBText31Click()
{
    if (recusaEdicao())
        return;
    // Trimmed so that a value padded with blanks, such as "C ", still equals the one-letter kinds
    // compared below.
    const QString tipo = TipodeCobrancaGC.trimmed();
    if (tipo == QLatin1String("P")) {
        GuiaAlteracao::aviso(GuiaConsultaRegras::mensagemParticular());
        return;
    }
    if (recusaTrocaDeCobranca())
        return;
    if (const auto calculo =
            GuiaConsultaComum::trocaTipoCobranca(tipo, *DmClinica->UniConnectionCliente, Session.cliId(), registros()))
        altera(*calculo);
}

// Ties each view item to its edit, several items sharing one where they belong together. The
// refusal is tested at the click, not here, so it follows the guide shown at that moment.
void TGuiaConsultaEditorV400::registraEdicoes(bool valorNoProcedimento)
{
    GuiaEdicao::nomeiaComponentes(*this);

    // by the items' names (their view columns)
    registraClique(QStringLiteral("TipodeFatura"), [this] { DBText31Click(); });
    registraClique(QStringLiteral("NumGuiaPrestador"), [this] { DBText6Click(); });
    registraClique(QStringLiteral("NumGuiaOperadora"), [this] { DBText7Click(); });
    registraClique(QStringLiteral("NomeSocial"), [this] { DBText11Click(); });
    // The name is captured by value because n is a loop reference that is gone by the time of the
    // click.
    for (const QString &n : GuiaEdicao::itensDosSeletores())
        registraClique(n, [this, n] {
            if (!recusaEdicao())
                GuiaEdicao::seletorDoItem(editor(), n);
        });
    registraClique(QStringLiteral("RecemNascido"), [this] { DBText25Click(); });
    QStringList procedimento{QStringLiteral("TabelaD"), QStringLiteral("CodigoProcedimento"),
                             QStringLiteral("Descricao")};
    // Without the flag VrTotal gets no handler here, so a click on the value does not open the
    // procedure edit through this method.
    if (valorNoProcedimento)
        procedimento << QStringLiteral("VrTotal");
    for (const QString &n : std::as_const(procedimento))
        registraClique(n, [this] { DBText26Click(); });
    for (const QString &n :
         {QStringLiteral("NomePaciente"), QStringLiteral("NumCarteira"), QStringLiteral("ValidadeCarteira")})
        registraClique(n, [this] { Label7Click(); });
}

void TGuiaConsultaEditorV400::DBText6Click()
{
    if (recusaEdicao())
        return;
    GuiaEdicao::prompt(editor(), GuiaEdicao::promptPrestador(), {});
}

void TGuiaConsultaEditorV400::DBText7Click()
{
    if (recusaEdicao())
        return;
    // The restrictions are read again at each click for the current guide's operator, while the
    // other prompts here pass an empty set.
    GuiaEdicao::prompt(editor(), GuiaEdicao::promptOperadora(),
                       GuiaRegras::FiltraRestricoes(*DmClinica->UniConnectionCliente, operadora()));
}

void TGuiaConsultaEditorV400::DBText11Click()
{
    if (recusaEdicao())
        return;
    GuiaEdicao::prompt(editor(), GuiaEdicao::promptNomeSocial(), {});
}

void TGuiaConsultaEditorV400::DBText25Click()
{
    if (recusaEdicao())
        return;
    GuiaEdicao::recemNato(editor());
}
