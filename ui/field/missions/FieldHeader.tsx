// The field worker's screens open under the product mark with their name.

export function FieldHeader({ name }: { readonly name: string }) {
  return <p className="field-screen__user">{name}</p>;
}
