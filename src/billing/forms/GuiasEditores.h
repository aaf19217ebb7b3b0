#pragma once
// Opening a 3.x guide in its editor from a list (the older lots' "Abrir guia selecionada", the
// guide search): the guide is looked up (the SP/SADT guide under the list's wait message; the
// consultation and fee editors show their own while they open), and the editor registered for
// the guide's kind (Aberturas::kConsulta3x, kSADT3x, kHonorario3x) run modally with its key; the
// editor opens its own working set of the guide. An editor nobody registered tells the user it
// is not available and reads nothing.
#include <QString>

namespace GuiasEditores {

enum class Guia { Consulta, SADT, Honorario };

enum class Aberta {
    NaoDisponivel, // no editor registered: the user was told, nothing read
    NaoCarregada,  // the guide was not found: the user was told
    Aberta,        // the editor ran
};

inline const QString kMsgNaoRecuperada = QStringLiteral("Não foi possível recuperar a guia, tente novamente.");

struct Pedido
{
    Guia guia = Guia::Consulta;
    qint64 codigo = 0;     // Con_Codigo, or Hon_Codigo of a fee guide
    QString espera;        // the wait message while the SP/SADT guide is looked up
    bool editaHonorario = true; // viewing only (false): the fee editor locks a guide in a lot itself
    QString falha = kMsgNaoRecuperada; // the error box when the guide is not found
};

bool registrado(Guia guia);
Aberta abre(const Pedido &pedido);

// A 4.00 guide in its billing editor, modally, by its kind (GuTipoGuia "C", "S" or "H"), with its
// appointment (GuRegOrigem, -1 for a guide without one) and key. Nothing opens for an origin kind
// (GuRegTipo) other than "O", "Q", "U", "H" and "N", or another guide kind: false.
bool abreV400(const QString &guRegTipo, const QString &guTipoGuia, qint64 guRegOrigem, qint64 guId);

} // namespace GuiasEditores
