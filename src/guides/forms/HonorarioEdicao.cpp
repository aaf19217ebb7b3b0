/*
 * Lets the user change single fields of the fee guide by clicking its labels. One table says which
 * label opens which edit on which view columns, and the registration step at the end binds a
 * handler to each entry. The handlers share one path: refuse a guide that is in a lot, ask for the
 * new value, then write. Dates, contractor and patient are written by passing the editor a
 * calculation that works on the locked guide row; the remaining edits are handed to the shared
 * guide editing functions.
 */
#include "HonorarioEdicao.h"

#include "GuiaTela.h"

#include "AppError.h"
#include "Clock.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaHonorario.h"
#include "GuiasDados.h"
#include "Session.h"
#include "frmContratadoExecutante.h"
#include "frmInformarData.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace HonorarioEdicao {

namespace {

// Null or invalid gives an invalid QDate, which textoData() turns into an empty text. A date with
// time loses its time part.
QDate comoData(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QString textoData(const QVariant &v)
{
    const QDate d = comoData(v);
    return d.isValid() ? d.toString(frmInformarData::formatoCurto()) : QString();
}

// The other end of the billing period.
QString outraPonta(const QString &coluna)
{
    return coluna == QLatin1String("DataInicioFat") ? QStringLiteral("DatafimFat") : QStringLiteral("DataInicioFat");
}

// Tells the two ends of the billing period from the attendance date, the one date column without a
// counterpart to compare with.
bool ehPeriodo(const QString &coluna)
{
    return coluna == QLatin1String("DataInicioFat") || coluna == QLatin1String("DatafimFat");
}

} // namespace

// The limit of 20 is also stated in the prompt's text, so both have to change together.
GuiaEdicao::Prompt promptGuiaInternacao()
{
    return {QStringLiteral("Código da Guia de Internação (Somente em paciente Internado ou cobrança de honorário "
                           "médico em separado para procedimentos ambulatoriais"),
            QStringLiteral("Informe o código da guia principal, tamanho máximo 20."),
            20,
            QStringLiteral("NumGuiaSolIntern"),
            QStringLiteral("Alterou o código da guia de internação de: "),
            false,
            false};
}

GuiaEdicao::Prompt promptSenha()
{
    return {QStringLiteral("Senha"),
            QStringLiteral("Informe a senha, tamanho máximo 20."),
            20,
            QStringLiteral("Senha"),
            QStringLiteral("Alterou a senha de: "),
            false,
            false};
}

GuiaEdicao::Prompt promptOperadora()
{
    // the fee guide reads no operator rules: no number rules on the operator's guide number
    GuiaEdicao::Prompt p = GuiaEdicao::promptOperadora();
    p.numeroOperadora = false;
    return p;
}

GuiaEdicao::Prompt promptNomeSocial()
{
    return GuiaEdicao::promptNomeSocial();
}

// Built once, on the first call. colunasVista names the columns as the view shows them and coluna
// the one the edit works with; they can differ, as in RecemNascido against AtendimentoRN. noValor
// puts the object name on the value label instead of the caption, and soValor leaves the caption
// without a click.
const QList<Campo> &campos()
{
    static const QList<Campo> t = [] {
        // Column, limit and log text are copied from the prompt itself, so the table cannot drift
        // from what the dialog uses.
        const auto p = [](const char *objeto, bool noValor, const GuiaEdicao::Prompt &pr) {
            return Campo{QString::fromLatin1(objeto) + QStringLiteral("Click"),
                         QString::fromLatin1(objeto),
                         noValor,
                         false,
                         {pr.coluna},
                         Tipo::Prompt,
                         pr.coluna,
                         pr.limite,
                         pr.log};
        };
        // noValor fills soValor too. DBText15 and DBText4 therefore react on the value alone,
        // while Label12, the period's end, passes false and keeps its caption clickable.
        const auto d = [](const char *objeto, bool noValor, const char *coluna) {
            const QString c = QString::fromLatin1(coluna);
            // the attendance date and the period's start change by their value only
            return Campo{QString::fromLatin1(objeto) + QStringLiteral("Click"),
                         QString::fromLatin1(objeto),
                         noValor,
                         noValor,
                         {c},
                         Tipo::Data,
                         c,
                         0,
                         logData(c)};
        };
        // One edit covers name, code and CNES, so all three columns open it. The code column
        // stands for the whole destination, and registra() uses it to tell the two destinations
        // apart.
        const auto k = [](const char *objeto, const Destino &dest) {
            return Campo{QString::fromLatin1(objeto) + QStringLiteral("Click"),
                         QString::fromLatin1(objeto),
                         true,
                         false,
                         {dest.nome, dest.codigo, dest.cnes},
                         Tipo::Contratado,
                         dest.codigo,
                         0,
                         dest.log};
        };
        // The log text goes through fromUtf8 because it can hold accents, as in "Observação"; the
        // object and column names are plain ASCII, so Latin-1 is enough for them.
        const auto outro = [](const char *objeto, bool noValor, QStringList colunas, Tipo tipo, const char *coluna,
                              const char *log) {
            return Campo{QString::fromLatin1(objeto) + QStringLiteral("Click"),
                         QString::fromLatin1(objeto),
                         noValor,
                         false,
                         colunas,
                         tipo,
                         QString::fromLatin1(coluna),
                         0,
                         QString::fromUtf8(log)};
        };
        return QList<Campo>{
            p("DBText12", true, promptGuiaInternacao()),
            p("DBText14", true, promptSenha()),
            p("DBText7", true, promptOperadora()),
            p("Label8", false, promptNomeSocial()),
            d("DBText15", true, "DataAtendimento"),
            d("DBText4", true, "DataInicioFat"),
            d("Label12", false, "DatafimFat"),
            k("DBText16", localAtendimento()),
            k("DBText25", executante()),
            outro("DBText37", true, {QStringLiteral("RecemNascido")}, Tipo::RecemNato, "AtendimentoRN", ""),
            outro("DBMemo1", true, {QStringLiteral("ObservacaoJustificativa")}, Tipo::Observacao,
                  "ObservacaoJustificativa", "Alterou a Observação/Justificativa de: "),
            outro("Label7", false, {QStringLiteral("NomePaciente"), QStringLiteral("NumCarteira")}, Tipo::Paciente,
                  "NomePaciente", ""),
        };
    }();
    return t;
}

// --- dates --------------------------------------------------------------------------------------

HonorarioRegras::Intervalo intervaloData(const QString &coluna, const QSqlRecord &guia, const QDate &hoje)
{
    // The limits depend on the value the guide holds now and on today's date. Every column other
    // than DataAtendimento gets the billing interval.
    if (coluna == QLatin1String("DataAtendimento"))
        return HonorarioRegras::intervaloAtendimento(guia.value(coluna), hoje);
    return HonorarioRegras::intervaloFaturamento(guia.value(coluna), hoje);
}

QString logData(const QString &coluna)
{
    if (coluna == QLatin1String("DataAtendimento"))
        return QStringLiteral("Alterou a data de atendimento de: ");
    if (coluna == QLatin1String("DataInicioFat"))
        return QStringLiteral("Alterou a data de início do faturamento de: ");
    return QStringLiteral("Alterou a data de fim do faturamento de: ");
}

// Compares the new date with the end that is not being edited, passing start first and end second.
// With a stored end of 5 May, a new start of 10 May is checked as (10 May, 5 May); with a stored
// start of 10 May, a new end of 5 May gives the same pair. The attendance date is outside the
// period and gives false.
bool periodoInvertido(const QString &coluna, const QDate &nova, const QSqlRecord &guia)
{
    if (!ehPeriodo(coluna))
        return false;
    const QVariant outra = guia.value(outraPonta(coluna));
    return coluna == QLatin1String("DataInicioFat") ? HonorarioRegras::periodoInvertido(nova, outra)
                                                    : HonorarioRegras::periodoInvertido(outra, nova);
}

// Column and date are captured by value because the calculation runs later, on the locked row.
// Throwing before the change is filled in means an inverted period yields nothing to write.
GuiaAlteracao::Calculo calculoData(const QString &coluna, const QDate &nova)
{
    return [coluna, nova](const GuiaAlteracao::GuiaTravada &g) {
        // the other end as stored now: a change made meanwhile is seen here
        if (periodoInvertido(coluna, nova, g.guia))
            throw AppError(HonorarioRegras::mensagemPeriodo());
        GuiaAlteracao::Alteracao a;
        // The plus signs bind before the stream operator, so this adds one log entry holding old
        // and new date. The old date comes from the locked row, not from what the screen showed;
        // an empty one leaves a gap before "para".
        a.log << logData(coluna) + textoData(g.valor(coluna)) + QStringLiteral(" para: ")
                     + nova.toString(frmInformarData::formatoCurto());
        a.colunas[coluna] = nova;
        return a;
    };
}

// --- patient ------------------------------------------------------------------------------------

namespace {

// The patient row as the shared patient edit reads an appointment: the guide's operator in
// Op_ID, never private.
QSqlRecord comoConsulta(const QSqlRecord &paciente, qint64 opNumero)
{
    // Works on a copy, so the caller's patient record keeps its own fields.
    QSqlRecord r = paciente;
    GuiasDados::poe(r, QStringLiteral("Op_ID"), opNumero);
    GuiasDados::poe(r, QStringLiteral("Op_Particular"), QString());
    return r;
}

} // namespace

// An empty record, meaning no patient row, has no card and is answered before the shared rule is
// consulted.
bool temCarteira(const QSqlRecord &paciente, qint64 opNumero)
{
    return !paciente.isEmpty() && GuiaConsultaRegras::carteira(comoConsulta(paciente, opNumero)).achada;
}

// The shared calculation is built right away from the patient passed in; only its result is
// adjusted when the locked guide arrives.
GuiaAlteracao::Calculo calculoPaciente(const QSqlRecord &paciente, qint64 opNumero)
{
    const GuiaAlteracao::Calculo comum = GuiaEdicao::calculoPaciente(comoConsulta(paciente, opNumero));
    return [comum](const GuiaAlteracao::GuiaTravada &g) {
        GuiaAlteracao::Alteracao a = comum(g);
        // the fee guide carries the card number only
        a.colunas.remove(QStringLiteral("ValidadeCarteira"));
        return a;
    };
}

// --- the handlers -------------------------------------------------------------------------------

QString chave(const QString &colunaVista)
{
    // The key is looked up in a view built from empty records, so it can be asked for before a
    // guide is loaded. The view is made once and reused for later calls.
    static const GuiaVista::Vista vazia = GuiaHonorario::vista(QSqlRecord(), QSqlRecord());
    return HonorarioRegras::chave(vazia, colunaVista, colunaVista);
}

// The empty restrictions mean that no operator rule limits what is typed.
void prompt(TTISSGuiaHonorarioIndividualV400 &editor, const GuiaEdicao::Prompt &p)
{
    if (editor.recusaGuiaEmLote())
        return;
    GuiaEdicao::prompt(editor.editor(), p, GuiaRegras::Restricoes{});
}

// The inverted period is tested twice: here on the loaded row, so the user gets the message at
// once, and again in calculoData() on the locked row, which decides.
void data(TTISSGuiaHonorarioIndividualV400 &editor, const QString &coluna)
{
    if (editor.recusaGuiaEmLote())
        return;
    const QSqlRecord guia = editor.guia();
    const HonorarioRegras::Intervalo i = intervaloData(coluna, guia, Clock::today());
    auto *dialogo = new TInformarData(i.proposta, &editor);
    dialogo->Dateedit->setDateRange(i.minima, i.maxima);
    // Stays empty when the dialog is closed without a choice, which keeps "no answer" apart from a
    // date.
    std::optional<QDate> escolhida;
    Forms::execModal(dialogo, [&](TInformarData &d, int) { escolhida = d.escolha(); });
    if (!escolhida)
        return; // closed: nothing changes
    const QDate nova = *escolhida;
    // The date edit is already limited to the same range; a date that still falls outside it ends
    // the edit without a message.
    if (!i.contem(nova))
        return;
    if (periodoInvertido(coluna, nova, guia)) {
        GuiaAlteracao::aviso(HonorarioRegras::mensagemPeriodo());
        return;
    }
    editor.alteraGuia(calculoData(coluna, nova));
}

// The dialog only reports whether the contractor is to be used; the data itself is read from the
// dataset afterwards.
void contratado(TTISSGuiaHonorarioIndividualV400 &editor, const Destino &d)
{
    if (editor.recusaGuiaEmLote())
        return;
    bool utiliza = false;
    Forms::execModal(new TContratadoExecutante(&editor),
                     [&](TContratadoExecutante &c, int) { utiliza = c.UtilizaContratadoNaGuia(); });
    if (!utiliza)
        return;
    // This dataset belongs to the shared data module, not to the dialog, so its values are copied
    // into strings before the check and the write. It is read only after the user confirmed, since
    // otherwise its row says nothing about a choice.
    Dataset *ds = DmClinica->dsContratadoSADT;
    const QString codigo = ds->value(QStringLiteral("codigoOperadoraCNPJ")).toString();
    const QString nome = ds->value(QStringLiteral("nomeContratado")).toString();
    const QString cnes = ds->value(QStringLiteral("cnesContratado")).toString();
    confereContratado(codigo, nome, cnes); // before anything is written
    editor.alteraGuia(calculoContratado(d, codigo, nome, cnes));
}

void recemNato(TTISSGuiaHonorarioIndividualV400 &editor)
{
    if (editor.recusaGuiaEmLote())
        return;
    GuiaEdicao::recemNato(editor.editor(), GuiaAlteracao::tituloPadrao());
}

void observacao(TTISSGuiaHonorarioIndividualV400 &editor)
{
    if (editor.recusaGuiaEmLote())
        return;
    GuiaEdicao::seletorDoItem(editor.editor(), QStringLiteral("ObservacaoJustificativa"));
}

// Opens the patient's registry and then brings the guide's beneficiary data up to date with it.
// The patient is read twice: before, to give the registry the name, and after, to pick up what was
// changed there.
void paciente(TTISSGuiaHonorarioIndividualV400 &editor)
{
    if (editor.recusaGuiaEmLote())
        return;
    // a guide of an appointment takes its beneficiary from the appointment: nothing to refresh
    if (editor.origem() != QLatin1String("P"))
        return;
    const QSqlRecord guia = editor.guia();
    const QVariant pacCodigo = guia.value(QStringLiteral("PacCodigo"));
    // The operator is taken from the guide, so the card looked for is the one of the operator
    // being billed.
    const qint64 opNumero = guia.value(QStringLiteral("OpNumero")).toLongLong();
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const QSqlRecord antes = GuiasDados::lePaciente(conn, Session.cliId(), pacCodigo);
    GuiaEdicao::abreCadastroPaciente(&editor, conn, pacCodigo, antes.value(QStringLiteral("Pac_Nome")).toString());
    // the patient as the registry left it; a row that is gone overwrites nothing
    const QSqlRecord depois = GuiasDados::lePaciente(conn, Session.cliId(), pacCodigo);
    if (depois.isEmpty())
        return;
    // Without a card for that operator the user is told and the guide keeps its present data;
    // changes made in the registry are not undone here.
    if (!temCarteira(depois, opNumero)) {
        GuiaAlteracao::aviso(GuiaEdicao::mensagemSemCarteira());
        return;
    }
    editor.alteraGuia(calculoPaciente(depois, opNumero));
}

// registra() finds the heading by comparing label texts with this one, so it has to match the
// section's title character for character or the heading gets no click.
QString tituloLocal()
{
    return QStringLiteral("Dados do Contratado (Local):");
}

namespace {

// A click released on a plain label (the section's heading) runs the edit.
class CliqueTitulo : public QObject
{
public:
    // The label is passed as parent, so Qt deletes the filter together with it.
    CliqueTitulo(QObject *parent, std::function<void()> fn) : QObject(parent), m_fn(std::move(fn)) {}

protected:
    // The edit runs through Forms::guarded because an exception must not escape into Qt's event
    // loop. The event is then passed to the base class, which does not consume it, so the label
    // still receives the release.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Forms::guarded(m_fn);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_fn;
};

} // namespace

// Binds every entry of campos() to the editor's labels. Each case builds one function, and the
// common part below the switch names the label and registers the click. The labels must exist by
// then, as those not found are skipped.
void registra(TTISSGuiaHonorarioIndividualV400 &editor)
{
    // The functions outlive this call, so they capture the pointer by value; they are valid only
    // as long as the editor is.
    TTISSGuiaHonorarioIndividualV400 *e = &editor;
    for (const Campo &c : campos()) {
        std::function<void()> fn;
        switch (c.tipo) {
        case Tipo::Prompt: {
            GuiaEdicao::Prompt p;
            // Finds the prompt again by its column. A new prompt entry in campos() must be added
            // to this list as well, or its click would run with a default prompt.
            for (const GuiaEdicao::Prompt &pr :
                 {promptGuiaInternacao(), promptSenha(), promptOperadora(), promptNomeSocial()})
                if (pr.coluna == c.coluna)
                    p = pr;
            fn = [e, p] { prompt(*e, p); };
            break;
        }
        case Tipo::Data:
            fn = [e, coluna = c.coluna] { data(*e, coluna); };
            break;
        case Tipo::Contratado: {
            // Any code column other than the place of attendance falls to the executing
            // contractor, so a third destination would need its own branch here.
            const Destino d = c.coluna == localAtendimento().codigo ? localAtendimento() : executante();
            fn = [e, d] { contratado(*e, d); };
            // Only the place of attendance has a heading that opens the edit. Labels of the
            // clickable class are passed over because the heading is a plain label, which needs
            // the event filter to react at all.
            if (d.codigo == localAtendimento().codigo)
                if (auto *secao = editor.findChild<QFrame *>(GuiaHonorario::kSecaoLocal))
                    for (QLabel *l : secao->findChildren<QLabel *>())
                        if (l->text() == tituloLocal() && !l->inherits("TGuiaRotuloClicavel")) {
                            l->setObjectName(QStringLiteral("lblTituloLocal"));
                            l->installEventFilter(new CliqueTitulo(l, [e, fn] {
                                // The heading is there even with no guide shown, so the click does
                                // nothing while the view is empty.
                                if (!e->vista().vazia())
                                    fn();
                            }));
                        }
            break;
        }
        case Tipo::RecemNato:
            fn = [e] { recemNato(*e); };
            break;
        case Tipo::Observacao:
            fn = [e] { observacao(*e); };
            break;
        case Tipo::Paciente:
            fn = [e] { paciente(*e); };
            break;
        }
        // For an edit over several columns the object name goes to the label of the first one; the
        // patient's goes to the caption of NomePaciente, not to NumCarteira.
        const QString primeira = chave(c.colunasVista.first());
        if (QLabel *w = c.noValor ? editor.valor(primeira) : editor.legenda(primeira))
            w->setObjectName(c.objeto);
        // All columns of an entry share the function: clicking name, code or CNES opens the same
        // contractor dialog.
        for (const QString &coluna : c.colunasVista) {
            editor.registraClique(coluna, fn);
            // Has to follow registraClique(), as it takes the caption's click away again. It drops
            // every connection from that caption to the editor, so a value-only field must not
            // rely on another signal of its caption. For DataInicioFat the value stays clickable
            // and the caption does not.
            if (c.soValor)
                if (QLabel *l = editor.legenda(chave(coluna)))
                    QObject::disconnect(l, nullptr, &editor, nullptr);
        }
    }
}

} // namespace HonorarioEdicao
