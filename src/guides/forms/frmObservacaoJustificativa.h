#pragma once
// "Observação / Justificativa": a memo of at most 300 characters, opened with the stored text;
// escolha() gives the accepted text whole (MemJustificaTCS: blanks kept, lines ended by CR LF as
// stored texts are), or no value when the user closed it.
#include "SeletorTexto.h"

class QPlainTextEdit;

namespace frmObservacaoJustificativa {
inline constexpr int kLimite = 300;
} // namespace frmObservacaoJustificativa

class TObservacaoJustificativa : public TSeletorTexto
{
public:
    explicit TObservacaoJustificativa(const QString &atual, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aplicar();
    QPlainTextEdit *memObservacao = nullptr;
};
