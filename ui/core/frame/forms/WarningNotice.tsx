// Why the last action failed, announced as an alert; nothing when it did not.

export function WarningNotice({ message }: { readonly message: string | null }) {
  if (!message) return null;
  return (
    <p className="notice notice--warning" role="alert">
      {message}
    </p>
  );
}
