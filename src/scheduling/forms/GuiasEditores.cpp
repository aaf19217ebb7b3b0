/*
 * Opens guide editors by class name and passes them their values through the shared state of
 * AgendaAbertura. A caller builds the map with one of the V400 functions and gives it to abre,
 * which publishes it, runs the window modally and then puts the previous state back.
 */
#include "GuiasEditores.h"

#include "AgendaAcoesRegras.h"
#include "FormRegistry.h"
#include "RegisteredForms.h"

namespace GuiasEditores {

namespace {

// The values belong to the window while it runs; emptied afterwards, however it ends.
class Entrega
{
public:
    // The outer values are copied in the initializer list, before the body overwrites them.
    Entrega(const QString &janela, const QVariantMap &valores)
        : m_valores(AgendaAbertura::valores()), m_janela(AgendaAbertura::janela())
    {
        AgendaAbertura::define(valores);
        AgendaAbertura::defineJanela(janela);
    }
    ~Entrega()
    {
        // an editor opened from a window the agenda opened gives the outer values back
        AgendaAbertura::define(m_valores);
        // Being in the destructor, the restore also runs when openModal throws.
        AgendaAbertura::defineJanela(m_janela);
    }
    Entrega(const Entrega &) = delete;
    Entrega &operator=(const Entrega &) = delete;

private:
    QVariantMap m_valores;
    QString m_janela;
};

} // namespace

bool registrado(const QString &janela)
{
    // An entry without a create function counts as not registered, since it could not produce a
    // window.
    const FormRegistry::Factory *f = FormRegistry::find(janela);
    return f && f->create;
}

bool abre(const QString &janela, const QVariantMap &valores)
{
    if (!registrado(janela))
        return RegisteredForms::openModal(janela); // the "not available" message
    // The object must stay a named local: it lives until openModal has returned, so the values are
    // there for the whole modal run.
    Entrega entrega(janela, valores);
    return RegisteredForms::openModal(janela);
}

QVariantMap consultaV400(qint64 conCodigo, qint64 guid, bool nova)
{
    // The keys are the names the editor looks its values up by, so they must match its
    // registration letter for letter.
    return {{QStringLiteral("CstNumeroAGUIAConsultaA"), conCodigo},
            {QStringLiteral("IDDaGuiaC"), guid},
            {QStringLiteral("NovaGuiaConsulta"), nova}};
}

QVariantMap sadtV400(qint64 conCodigo, qint64 guid, bool nova)
{
    return {{QStringLiteral("CstNumeroAGUIASPExamesA"), conCodigo},
            {QStringLiteral("IDDaGuiaSPE"), guid},
            {QStringLiteral("NovaGuiaSPExame"), nova}};
}

QVariantMap consultaFaturamentoV400(qint64 guRegOrigem, qint64 guid)
{
    // The origin is sent twice: -1 goes on unchanged and gives "P", while 57 goes on as 57 and
    // gives "C". The new-guide flag is false because the guide already has a GuID.
    return {{QStringLiteral("CstNumeroAGUIAConsultaA"), guRegOrigem},
            {QStringLiteral("TipoOrigempf"), guRegOrigem == -1 ? QStringLiteral("P") : QStringLiteral("C")},
            {QStringLiteral("IDDaGuiaC"), guid},
            {QStringLiteral("NovaGuiaConsulta"), false}};
}

QVariantMap sadtFaturamentoV400(qint64 guRegOrigem, qint64 guid)
{
    return {{QStringLiteral("CstNumeroAGUIASPExamesA"), guRegOrigem},
            {QStringLiteral("TipoOrigempfS"), guRegOrigem == -1 ? QStringLiteral("P") : QStringLiteral("C")},
            {QStringLiteral("IDDaGuiaSPE"), guid},
            {QStringLiteral("NovaGuiaSPExame"), false}};
}

QVariantMap honorarioV400(qint64 guRegOrigem, qint64 guid)
{
    return {{QStringLiteral("CstNumeroAHonorarioA"), guRegOrigem},
            {QStringLiteral("TipoOrigempfH"), guRegOrigem == -1 ? QStringLiteral("P") : QStringLiteral("C")},
            {QStringLiteral("IDDaGuiaSPH"), guid},
            {QStringLiteral("NovaGuiaHonorario"), false}};
}

} // namespace GuiasEditores
