#pragma once
// Opening the guide editors of other parts of the program (the 4.00 editors
// TTISSGuiaConsultaV400 and TTISSGuiaSPSADTExamesV400, the 3.x editors TGuiaConsultaFaturamento
// and TGuiaSADTFaturamento) by class name through the form registry, with the values of their
// unit globals by name: the editor's registration copies them (AgendaAbertura::valor) while
// AgendaAbertura::janela() names it. An editor nobody registered answers "Este recurso ainda não
// está disponível nesta versão." and nothing is loaded; the caller then goes on as after the
// editor closed.
#include <QString>
#include <QVariantMap>

namespace GuiasEditores {

inline const QString kConsultaV400 = QStringLiteral("TTISSGuiaConsultaV400");
inline const QString kSADTV400 = QStringLiteral("TTISSGuiaSPSADTExamesV400");
inline const QString kConsulta3x = QStringLiteral("TGuiaConsultaFaturamento");
inline const QString kSADT3x = QStringLiteral("TGuiaSADTFaturamento");
// The billing side of the 4.00 consultation guide (opened by the billing worklist and the lot editor).
inline const QString kConsultaFaturamentoV400 = QStringLiteral("TTISSGuiaConsultaFaturamentoV400");
// The billing side of the 4.00 SP/SADT guide.
inline const QString kSADTFaturamentoV400 = QStringLiteral("TTISSGuiaSPSADTExamesFaturamentoV400");
// The individual fee guide editor (billing side only).
inline const QString kHonorarioV400 = QStringLiteral("TTISSGuiaHonorarioIndividualV400");

// Whether a window is registered under the name.
bool registrado(const QString &janela);
// Runs the window modally with the values; true when it ran.
bool abre(const QString &janela, const QVariantMap &valores);

// The 4.00 editors' values: an existing guide (guid) or a new one of the appointment.
QVariantMap consultaV400(qint64 conCodigo, qint64 guid, bool nova);
QVariantMap sadtV400(qint64 conCodigo, qint64 guid, bool nova);
// The billing side's values for a guide: its GuRegOrigem (-1: made without an appointment, origin
// "P"; else the appointment, origin "C") and its GuID.
QVariantMap consultaFaturamentoV400(qint64 guRegOrigem, qint64 guid);
// The same for the SP/SADT guide.
QVariantMap sadtFaturamentoV400(qint64 guRegOrigem, qint64 guid);
// The same for the individual fee guide (CstNumeroAHonorarioA, TipoOrigempfH, IDDaGuiaSPH).
QVariantMap honorarioV400(qint64 guRegOrigem, qint64 guid);

} // namespace GuiasEditores
