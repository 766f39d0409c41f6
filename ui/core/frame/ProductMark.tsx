// The product's mark: the "A" of Ardoxa, drawn in the accent colour.

export function ProductMark({ className }: { readonly className?: string }) {
  return (
    <svg className={className ? `product-mark ${className}` : "product-mark"} viewBox="0 0 64 64" aria-hidden="true">
      <rect className="product-mark__tile" width="64" height="64" rx="14" />
      <path
        className="product-mark__letter"
        d="M32 12 50 52h-9l-3.6-8.4H26.6L23 52h-9L32 12Zm0 15.5-3.7 9.1h7.4L32 27.5Z"
      />
    </svg>
  );
}
