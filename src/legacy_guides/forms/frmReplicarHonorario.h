#pragma once
// "Selecione o profissional e o grau de participação": copies a surgeon's 3.x fee guide into a
// new guide for another professional and degree (HonorarioReplicacao: header, lines, total and
// number in one transaction). The guide search opens it through Aberturas::kReplicarHonorario
// with the guide's key; the form opens the guide's lines in a set of its own (GuiaAntigaConjunto),
// the source's current line being the first.
#include "AberturasHonorario.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class Dataset;
class GuiaAntigaConjunto;
class QComboBox;
class QLineEdit;
class QPushButton;
class TReplicarHonorario;

namespace frmReplicarHonorario {
inline QPointer<TReplicarHonorario> ReplicarHonorario;
} // namespace frmReplicarHonorario

class TReplicarHonorario : public QDialog
{
public:
    explicit TReplicarHonorario(const Aberturas::ReplicarHonorario &abertura, QWidget *parent = nullptr);
    ~TReplicarHonorario() override;

    QComboBox *lkpProfissional;
    QComboBox *lkpGrauPart;
    QLineEdit *editCPFCodigoOP;
    QPushButton *Button1; // "Salvar"
    QPushButton *Button3; // "Fechar"

    qint64 novaGuia() const { return m_nova; }
    void Button1Click();
    void lkpProfissionalCloseUp();

protected:
    void showEvent(QShowEvent *event) override;

private:
    qint64 m_honCodigo;
    qint64 m_nova = 0;
    Dataset *dsProfissionais = nullptr;
    std::unique_ptr<GuiaAntigaConjunto> m_conjunto; // the source guide and its lines
};
