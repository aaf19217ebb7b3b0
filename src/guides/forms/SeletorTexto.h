#pragma once
// A guide editor's dialog that is opened with the guide's current text and hands back the text
// the user chose: escolha() is empty (no value) when the user closed it ("Fechar" or the window's
// button), so the editor changes nothing and logs nothing.
#include <QDialog>
#include <QString>

#include <optional>

class TSeletorTexto : public QDialog
{
public:
    explicit TSeletorTexto(const QString &atual, QWidget *parent = nullptr) : QDialog(parent), m_atual(atual) {}

    const QString &atual() const { return m_atual; }
    const std::optional<QString> &escolha() const { return m_escolha; }

    // "Fechar" and the window's button alike: no choice.
    void reject() override
    {
        m_escolha.reset();
        QDialog::reject();
    }

protected:
    void aceita(const QString &texto)
    {
        m_escolha = texto;
        QDialog::accept();
    }

private:
    QString m_atual;
    std::optional<QString> m_escolha;
};
