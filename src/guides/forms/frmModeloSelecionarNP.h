#pragma once
// "Selecione o modelo a ser carregado": the picker of a saved SP/SADT guide model of one operator
// and clinic. The caller sets POpIDM and PCliIDM, shows it modally and, when PModeloCarrega is
// true afterwards, reads the chosen model's exams from dsGuiasatdPro (with their procedures'
// current price-table columns) and ckbMedicoNao before deleting it. "Remover este modelo"
// removes a model with its exams in one transaction.
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QtGlobal>

class Dataset;
class QCheckBox;
class QPushButton;
class TModeloSelecionarNP;

namespace frmModeloSelecionarNP {
inline bool PModeloCarrega = false; // true after "Selecionar"
inline qint64 POpIDM = 0;           // the guide's operator
inline qint64 PCliIDM = 0;          // the guide's clinic
inline QPointer<TModeloSelecionarNP> ModeloSelecionarNP;
} // namespace frmModeloSelecionarNP

// A drop-down whose Delete key clears the choice.
class TLookupModelo : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class TModeloSelecionarNP : public QDialog
{
public:
    explicit TModeloSelecionarNP(QWidget *parent = nullptr);

    TLookupModelo *lkpModelo = nullptr;
    QCheckBox *ckbMedicoNao = nullptr;
    QPushButton *btnSelecionar = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnRemover = nullptr;
    Dataset *dsGuiaSPModelo = nullptr; // the operator's models
    Dataset *dsGuiasatdPro = nullptr;  // the chosen model's exams

    // The chosen model's id_guia, 0 when none.
    qint64 modeloEscolhido() const;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void carregaModelos();
    void selecionar();
    void remover();
};
