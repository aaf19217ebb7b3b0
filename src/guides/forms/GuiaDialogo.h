#pragma once
// The frame every small dialog of the guide editors shares: fixed size, centred on its parent,
// a panel with the picture on the left and the dialog's controls on the right, and the
// confirming button ("Selecionar" or "Aplicar") beside "Fechar".
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace GuiaDialogo {

struct Quadro
{
    QVBoxLayout *controles = nullptr; // where the dialog puts its controls
    QPushButton *confirmar = nullptr; // btnSelecionar / btnAplicar
    QPushButton *fechar = nullptr;    // btnFechar
};

Quadro monta(QDialog *dialogo, const QString &objectName, const QString &titulo, const QString &textoConfirmar);

// Typed or pasted text past `limite` characters is dropped (a plain-text memo has no limit of
// its own).
void limitaTexto(QPlainTextEdit *memo, int limite);

// Stored texts end their lines with CR LF; a memo works with LF.
QString paraMemo(const QString &guardado);
QString paraGuardar(const QString &memo);

} // namespace GuiaDialogo
