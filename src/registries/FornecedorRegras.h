#pragma once
// Rules of the supplier registry that do not need its form: the required fields that the
// clinic's "F" settings row (configuracoes_formularios, c1 .. c4) asks for.
#include <QString>
#include <QVariantMap>

#include <optional>

class Dataset;

namespace FornecedorRegras {

// The first requirement the supplier's values miss: the column to focus and the message.
struct Falta
{
    QString campo;
    QString mensagem;
};

// Checks c1 .. c4 in order (`linhaF` maps "c1" .. "c4" to the row's values; nullopt when the
// clinic has no "F" row, and then nothing is required). `fornecedor` maps the columns of
// fornecedor_financeiro to the row's values.
//   c1: For_CNPJCPF passes the CNPJ or the CPF check ("." "-" "/" are accepted, letters are not)
//   c2: For_Fone1 not empty
//   c3: For_Mail not empty and valid
//   c4: For_CEP, For_Endereco, For_Bairro, For_Cidade, For_Estado, each not empty, in this order
std::optional<Falta> ValidaCamposObrigFornecedor(const QVariantMap &fornecedor,
                                                 const std::optional<QVariantMap> &linhaF);

// True when the text is a valid CNPJ or CPF, punctuated or not.
bool cnpjOuCpfValido(const QString &texto);

// The clinic's "F" row read through `dsConfiguracoes` (re-read each time), nullopt when none.
std::optional<QVariantMap> linhaConfiguracaoF(Dataset &dsConfiguracoes, qint64 cliId);

} // namespace FornecedorRegras
